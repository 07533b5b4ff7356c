#include "platform/textwindow.h"

#include "platform/messagebox.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace kal {

QWidget *showTextFileWindow(QWidget *parent, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    const QString text = QString::fromUtf8(file.readAll());
    const QString name = QFileInfo(path).fileName();

    // The window is named after the file, so a second click finds it.
    QWidget *window = parent ? parent->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly) : nullptr;
    QPlainTextEdit *view = window ? window->findChild<QPlainTextEdit *>() : nullptr;
    if (!view) {
        window = new QWidget(parent, Qt::Window);
        window->setObjectName(name);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(name + QStringLiteral(" - ") + AppTitle);
        view = new QPlainTextEdit(window);
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The read-me lines up its headings with = and -, so a fixed pitch.
        view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window->resize(640, 480);
    }
    view->setPlainText(text);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace kal
