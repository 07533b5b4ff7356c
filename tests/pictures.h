#pragma once
// The window's pictures by name, each brought on screen as a user would: the
// conductor drawings (Image2), the formula pictures (Image3) and the graph
// (Image1). The renderings at device pixel ratio 1 are kept as reference PNGs
// in tests/data/pictures; KALVARO_UPDATE_REFERENCES=1 on tst_pictures renews
// them after an intended change of a drawing.

#include "testsupport.h"

#include "coil/pictures.h"
#include "platform/image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>

namespace pictures {

struct Shown
{
    const char *name;
    int conductorType; // ComboBox6; -1 leaves the coil section as after start-up
    bool correction;   // CheckBox4
    bool withL;        // CheckBox3
    int image;         // 1, 2 or 3: Image1, Image2, Image3
    int index;         // Image2, Image3: the index of the conductor or formula picture
};

// clang-format off
inline const Shown All[] = {
    {"conductor-aircoil",  0, true,  false, 2, 0},
    {"conductor-loop",     1, true,  false, 2, 1},
    {"conductor-straight", 2, true,  false, 2, 2},
    {"formula-long",       0, false, false, 3, 0},
    {"formula-corrected",  0, true,  false, 3, 1},
    {"formula-loop",       1, true,  false, 3, 2},
    {"formula-straight",   2, true,  false, 3, 3},
    {"graph-rc",          -1, true,  false, 1, -1},
    {"graph-rcl",         -1, true,  true,  1, -1},
};
// clang-format on

inline QString referencePath(const char *name)
{
    return QStringLiteral(KALVARO_SOURCE_DIR "/tests/data/pictures/%1.png").arg(QLatin1String(name));
}

inline QImage reference(const char *name)
{
    QImage image(referencePath(name));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

inline kal::TImage *imageOf(TForm1 &form, int image)
{
    return image == 1 ? form.Image1 : image == 2 ? form.Image2 : form.Image3;
}

// The coil picture drawn now by the drawing code, not taken from the resources.
inline QImage drawnNow(const Shown &s, qreal ratio)
{
    return s.image == 2 ? kal::coil::drawConductorPicture(s.index, ratio)
                        : kal::coil::drawFormulaPicture(s.index, ratio);
}

// Brings the picture on screen in a shown window and returns its bitmap.
inline QImage show(TForm1 &form, const Shown &s)
{
    if (form.CheckBox4->isChecked() != s.correction)
        QTest::mouseClick(form.CheckBox4, Qt::LeftButton, {}, QPoint(5, form.CheckBox4->height() / 2));
    if (s.conductorType >= 0) {
        form.ComboBox6->setCurrentIndex(s.conductorType);
        Q_EMIT form.ComboBox6->activated(s.conductorType);
    }
    if (form.CheckBox3->isChecked() != s.withL)
        QTest::mouseClick(form.CheckBox3, Qt::LeftButton, {}, QPoint(5, form.CheckBox3->height() / 2));
    if (!QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }, 5000))
        qWarning("the graph was not redrawn");
    QCoreApplication::processEvents();
    return imageOf(form, s.image)->picture().convertToFormat(QImage::Format_RGB32);
}

} // namespace pictures
