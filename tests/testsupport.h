#pragma once
// Shared test helpers: reading and closing the program's message boxes, and
// a shown main window.

#include "app/pas_Kalvaro.h"
#include "core/graph/sampling.h"
#include "core/platform/translation.h"
#include "platform/messagebox.h"
#include "platform/timer.h"

#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTranslator>

#include <memory>

struct BoxRecord
{
    QString text;
    QString title;
    QMessageBox::Icon icon;
    bool modal;
};

// While it lives, every message box is recorded and closed with OK.
class MessageBoxCatcher
{
public:
    MessageBoxCatcher()
    {
        kal::setMessageBoxObserver([this](QMessageBox &box) {
            boxes.append({box.text(), box.windowTitle(), box.icon(), box.isModal()});
            box.accept();
        });
    }
    ~MessageBoxCatcher() { kal::setMessageBoxObserver({}); }
    MessageBoxCatcher(const MessageBoxCatcher &) = delete;
    MessageBoxCatcher &operator=(const MessageBoxCatcher &) = delete;

    QStringList texts() const
    {
        QStringList out;
        for (const BoxRecord &b : boxes)
            out << b.text;
        return out;
    }
    void clear() { boxes.clear(); }

    QList<BoxRecord> boxes;
};

// While it lives, the program's texts are in the language (German, the
// source, needs no translator). Windows built meanwhile are in it.
class LanguageScope
{
public:
    explicit LanguageScope(kal::UiLanguage language)
    {
        if (kal::loadTranslation(translator, language))
            installed = QCoreApplication::installTranslator(&translator);
    }
    ~LanguageScope()
    {
        if (installed)
            QCoreApplication::removeTranslator(&translator);
    }
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;

private:
    QTranslator translator;
    bool installed = false;
};

// The language of a data row whose tag starts with "en " or "de ".
inline kal::UiLanguage rowLanguage()
{
    const char *tag = QTest::currentDataTag();
    return tag && qstrncmp(tag, "en ", 3) == 0 ? kal::UiLanguage::English : kal::UiLanguage::German;
}

// A main window that has run its start-up sequence.
inline std::unique_ptr<TForm1> makeShownForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("main window was not exposed");
    return form;
}

// Base of the tests that drive the real window: a new shown window for each
// test function (openWindow() in init(), closeWindow() in cleanup()), its
// message boxes recorded and answered, in the language of the data row
// (tag "en ..." for English).
class WindowTest : public QObject
{
protected:
    std::unique_ptr<LanguageScope> language;
    std::unique_ptr<MessageBoxCatcher> boxes;
    std::unique_ptr<TForm1> form;

    void openWindow()
    {
        language = std::make_unique<LanguageScope>(rowLanguage());
        boxes = std::make_unique<MessageBoxCatcher>();
        form = makeShownForm();
    }
    void closeWindow()
    {
        form.reset();
        boxes.reset();
        language.reset();
    }
    // Lets the redraw timer expire and the drawing run.
    void waitForDrawing()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!form->Timer1->Enabled(), 5000);
        QCoreApplication::processEvents();
    }
};

// The range line that the graph shows for R parallel to C, unshifted, in MHz,
// worked out by the sampling code itself.
inline QString parallelRcRangeCaption(double R, double C)
{
    graph::GraphInput in;
    in.circuit = {true, true, false, true};
    in.R = R;
    in.C = C;
    in.L = 8e-8;
    in.unitIndex = 2;
    graph::Samples s{};
    graph::SampleResult r = graph::sampleImpedance(in, s);
    graph::correctAndPlaceMaximum(in, r, s);
    return graph::rangeCaption(0, 2, QStringLiteral("Rs"), r.zmin, r.zmax);
}
