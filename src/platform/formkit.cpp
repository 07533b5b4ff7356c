#include "platform/formkit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>

namespace kal {

const QString &arialFamily()
{
    static const QString family = QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive)
                                      ? QStringLiteral("Arial")
                                      : QStringLiteral("Liberation Sans");
    return family;
}

QFont arial(int pixelHeight, bool bold)
{
    QFont f(arialFamily());
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}

void setTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    const QPalette base = QApplication::palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        pal.setColor(QPalette::Active, role, color);
        pal.setColor(QPalette::Inactive, role, color);
        pal.setColor(QPalette::Disabled, role, base.color(QPalette::Disabled, role));
    }
    w->setPalette(pal);
}

} // namespace kal

namespace kal {

void growToCaption(QLabel *label)
{
    const int need = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
    if (need > label->width())
        label->resize(need, label->height());
}

} // namespace kal
