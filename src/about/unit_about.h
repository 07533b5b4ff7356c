#pragma once
// The about window: product name, file version, a miniature of the main
// window, the maker's logo, the about text and the maker's addresses. It is
// modal and lives only while it is open (TForm1::Button2Click).

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

#include <cstdint>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace kal {
class TImage;

// The maker's addresses and name as the about window shows them.
inline const QString MakerName = QStringLiteral("Kalvaro");
inline const QString MakerMail = QStringLiteral("kalvaro@example.org");
inline const QString MakerWeb = QStringLiteral("https://www.example.org/kalvaro/");

// The maker's logo, 80 x 32 pixels.
QImage makerLogo();
// A miniature of a window, 68 x 62 pixels: its client area under a title bar.
QImage windowMiniature(QWidget *window);
} // namespace kal

// A label that answers a click (press and release of the left button on it).
class TClickLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

class Tabout : public QDialog
{
    // Texts are translated in the context "Tabout" (the class has no Q_OBJECT).
    Q_DECLARE_TR_FUNCTIONS(Tabout)

public:
    explicit Tabout(QWidget *owner = nullptr);
    ~Tabout() override;

    // --- Controls (objectName = member name) ---------------------------------
    QFrame *Panel1;
    kal::TImage *Image1, *Image2;
    QLabel *Label1, *Label2;
    TClickLabel *StaticText1, *Label3, *Label5;
    QPlainTextEdit *Memo1;
    QLineEdit *Edit1, *Edit2;
    QPushButton *aboutweg;

    // --- Handlers ------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Label3Click(QObject *Sender);
    void Label5Click(QObject *Sender);
    void Memo1KeyDown(QObject *Sender, std::uint16_t &Key, Qt::KeyboardModifiers Shift);
    void aboutwegClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The open about window, null while none is open.
extern Tabout *about;
