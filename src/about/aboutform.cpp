// The main window's part of the about window: opening it, the file version
// text and the about text.

#include "about/fileversion.h"
#include "about/infotext.h"
#include "about/scramble.h"
#include "about/unit_about.h"
#include "app/pas_Kalvaro.h"
#include "platform/errorhandler.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <memory>

void TForm1::FormCreate()
{
    InfoTextKey = QString::fromLatin1(InfoTextKeyHead) + QString::fromLatin1(InfoTextKeyTail);
}

void TForm1::Button2Click()
{
    // Destroyed on every way out, a failure while filling it included.
    auto window = std::make_unique<Tabout>(this);
    about = window.get();
    const auto forget = qScopeGuard([] { about = nullptr; });

    const QRect frame = frameGeometry();
    window->move(frame.left() + 100, frame.top() + 58);
    // The translation carries the text of its language, scrambled alike.
    window->Memo1->setPlainText(UnscrambleText(QCoreApplication::translate("TForm1", InfoText)));
    window->Label1->setText(QStringLiteral("Kalvaro"));
    window->Label2->setText(tr("Dateiversion ") + FileVersionText(QCoreApplication::applicationFilePath()));
    window->Label2->adjustSize();

    kal::ModalLoopScope modal;
    window->exec();
}

QString TForm1::FileVersionText(const QString &FileName)
{
    return kal::fileVersionText(FileName);
}

QString TForm1::UnscrambleText(const QString &Source)
{
    return kal::unscrambleText(Source, InfoTextKey);
}
