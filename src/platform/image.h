#pragma once
// A picture control: shows a bitmap (`picture`) that the program draws into
// with QPainter and then repaints. Mouse events go to the window's handlers.

#include <QImage>
#include <QWidget>

#include <functional>

class QMouseEvent;

namespace kal {

class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    // The bitmap; its size is the control's size unless AutoSize copies the
    // picture's size onto the control (SetPicture).
    QImage &picture() { return m_picture; }
    const QImage &picture() const { return m_picture; }
    void SetPicture(const QImage &image);
    bool AutoSize = false;
    bool Center = false;

    // Mouse handlers: button, modifiers and held buttons, position in pixels.
    std::function<void(QMouseEvent *)> OnMouseDown, OnMouseMove, OnMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
};

} // namespace kal
