#pragma once
// The floor for start-up and memory: a bare Qt Widgets window of the main
// window's size with one label, set up like the program (same style).

#include <QLabel>
#include <QWidget>

#include <memory>

namespace bench {

inline constexpr int WindowWidth = 574;
inline constexpr int WindowHeight = 505;

inline std::unique_ptr<QWidget> makeBareWindow()
{
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(QStringLiteral("Kalvaro"));
    w->setFixedSize(WindowWidth, WindowHeight);
    auto *label = new QLabel(QStringLiteral("Kalvaro"), w.get());
    label->move(8, 8);
    return w;
}

} // namespace bench
