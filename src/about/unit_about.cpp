#include "about/unit_about.h"

#include "controls/edit.h"
#include "platform/errorhandler.h"
#include "platform/formkit.h"
#include "platform/image.h"
#include "platform/shell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <cmath>

Tabout *about = nullptr;

using namespace kal;

namespace kal {

QImage makerLogo()
{
    QImage logo(80, 32, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);

    // A resonance peak behind the name.
    QPainterPath curve;
    for (int x = 0; x <= 76; ++x) {
        const double f = (x - 38) / 7.0;
        const double y = 28 - 22 / std::sqrt(1 + f * f * f * f);
        if (x == 0)
            curve.moveTo(2 + x, y);
        else
            curve.lineTo(2 + x, y);
    }
    p.setPen(QPen(QColor(255, 170, 170), 1.5));
    p.drawPath(curve);

    p.setPen(QPen(clNavy, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 79, 31), 4, 4);

    QFont font(arialFamily());
    font.setPixelSize(17);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(clNavy);
    p.drawText(QRect(0, 0, 80, 30), Qt::AlignCenter, MakerName);
    return logo;
}

QImage windowMiniature(QWidget *window)
{
    QImage mini(68, 62, QImage::Format_RGB32);
    mini.fill(QColor(212, 208, 200));
    QPainter p(&mini);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(0, 0, 67, 61);
    // Title bar, then the client area.
    p.fillRect(1, 1, 66, 4, clNavy);
    if (window) {
        const QImage client = window->grab().toImage();
        if (!client.isNull())
            p.drawImage(QRect(1, 5, 66, 56), client.scaled(66, 56, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return mini;
}

} // namespace kal

void TClickLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click && OnClick)
        kal::handleEvent(window(), OnClick);
}

Tabout::Tabout(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(tr("Info"));
    setFixedSize(380, 403);
    setFont(arial(11));
    setTextColor(this, clBlack);
    setSizeGripEnabled(false);

    Panel1 = place(new QFrame(this), "Panel1", 12, 10, 72, 66);
    // Outer bevel lowered, inner raised: the etched box.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Image1 = place(new kal::TImage(Panel1), "Image1", 2, 2, 68, 62);
    Image1->Center = true;
    Image1->SetPicture(kal::windowMiniature(owner ? owner->window() : nullptr));

    Label1 = place(new QLabel(QStringLiteral("Label1"), this), "Label1", 98, 20, 135, 26);
    QFont big = arial(19);
    big.setItalic(true);
    Label1->setFont(big);
    setTextColor(Label1, QApplication::palette().color(QPalette::WindowText));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label2 = place(new QLabel(tr("Dateiversion"), this), "Label2", 100, 50, 60, 14);
    Label2->setFont(arial(11));
    setTextColor(Label2, clBlack);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image2 = place(new kal::TImage(this), "Image2", 264, 14, 80, 32);
    Image2->SetPicture(kal::makerLogo());
    Image2->setCursor(Qt::WhatsThisCursor);
    Image2->setToolTip(u' ' + kal::MakerName + u' ');

    StaticText1 =
        place(new TClickLabel(tr("Weitere Programme auf der Kalvaro-Webseite"), this), "StaticText1", 241, 50, 128, 29);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setFont(arial(11));
    setTextColor(StaticText1, clBlue);
    StaticText1->setCursor(Qt::PointingHandCursor);
    // Opaque, and above Label2: a long version text ends beneath it.
    StaticText1->setAutoFillBackground(true);
    StaticText1->raise();
    StaticText1->setToolTip(tr(" ... weitere Software auf %1 ").arg(kal::MakerWeb));

    Memo1 = place(new QPlainTextEdit(this), "Memo1", 12, 86, 356, 246);
    Memo1->setReadOnly(true);
    Memo1->setFont(arial(11));
    setTextColor(Memo1, clBlack);
    // A plain memo: no scroll bars; the text fits, and wraps if it ever does not.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A plain edit control's narrow margins: the about text's lines fit.
    Memo1->document()->setDocumentMargin(2);
    Memo1->setTabChangesFocus(true);
    Memo1->installEventFilter(this);

    QFont link = arial(13);
    link.setUnderline(true);
    Label5 = place(new TClickLabel(tr("E-Mail :"), this), "Label5", 13, 344, 45, 16);
    Label3 = place(new TClickLabel(tr("Internet"), this), "Label3", 13, 370, 43, 16);
    for (TClickLabel *l : {Label5, Label3}) {
        l->setFont(link);
        setTextColor(l, clBlue);
        l->setCursor(Qt::PointingHandCursor);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        growToCaption(l);
    }

    Edit1 = place(new QLineEdit(kal::MakerMail, this), "Edit1", 66, 342, 247, 22);
    Edit2 = place(new QLineEdit(kal::MakerWeb, this), "Edit2", 66, 370, 247, 22);
    for (QLineEdit *e : {Edit1, Edit2}) {
        e->setReadOnly(true);
        e->setFont(arial(11));
        setTextColor(e, clBlack);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
        e->setPalette(pal);
        e->setCursorPosition(0);
    }

    aboutweg = place(new QPushButton(QStringLiteral("OK"), this), "aboutweg", 325, 353, 44, 40);
    aboutweg->setFont(arial(13));
    setTextColor(aboutweg, clBlue);
    // Enter on the focused button clicks it (see keyPressEvent for elsewhere).
    aboutweg->setAutoDefault(true);

    for (QWidget *w : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(StaticText1),
                       static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label3),
                       static_cast<QWidget *>(Label5), static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image2)})
        w->setFocusPolicy(Qt::NoFocus);
    setTabOrder(aboutweg, Memo1);
    setTabOrder(Memo1, Edit1);
    setTabOrder(Edit1, Edit2);

    // The look of the owner window (its classic style), if it has its own.
    if (owner && owner->style() != QApplication::style()) {
        setStyle(owner->style());
        for (QWidget *w : findChildren<QWidget *>())
            w->setStyle(owner->style());
    }
    if (owner)
        setWindowIcon(owner->windowIcon());

    StaticText1->OnClick = [this] { Label3Click(StaticText1); };
    Label3->OnClick = [this] { Label3Click(Label3); };
    Label5->OnClick = [this] { Label5Click(Label5); };
    connect(aboutweg, &QPushButton::clicked, this,
            [this] { kal::handleEvent(this, [this] { aboutwegClick(aboutweg); }); });
}

Tabout::~Tabout() = default;

void Tabout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    kal::handleEvent(this, [this] { FormShow(this); });
}

void Tabout::keyPressEvent(QKeyEvent *event)
{
    // The window has neither a cancel nor a default button: Escape closes it
    // only from the text (Memo1KeyDown), and Enter only on the focused OK
    // button, which takes it itself. Elsewhere both do nothing.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool Tabout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const std::uint16_t code = kal::virtualKeyCode(key->key(), key->modifiers());
        std::uint16_t vk = code;
        kal::handleEvent(this, [&] { Memo1KeyDown(Memo1, vk, key->modifiers()); });
        // Taken by the handler, or the window closed on it.
        if ((code != 0 && vk == 0) || !isVisible())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tabout::FormShow(QObject *)
{
    setWindowTitle(tr("%1 Info").arg(Label1->text()));
    aboutweg->setFocus();
}

void Tabout::Label3Click(QObject *)
{
    kal::openAddress(Edit2->text());
}

void Tabout::Label5Click(QObject *)
{
    kal::openAddress(QStringLiteral("mailto:") + Edit1->text());
}

void Tabout::Memo1KeyDown(QObject *, std::uint16_t &Key, Qt::KeyboardModifiers)
{
    constexpr std::uint16_t VK_ESCAPE = 27;
    if (Key == VK_ESCAPE)
        close();
}

void Tabout::aboutwegClick(QObject *)
{
    close();
}
