// The entry fields' key handlers: the number filter and the Enter handlers of
// the R/C/L and the coil section.

#include "controls/entryfields.h"

#include "app/pas_Kalvaro.h"
#include "controls/edit.h"
#include "core/platform/numtext.h"

namespace kal {

QChar numberKeyFilter(QChar key, const QString &text, QChar separator)
{
    if (key == u'\b' || key == u'\r' || key == u'-')
        return key;
    const bool digit = key >= u'0' && key <= u'9';
    if (!digit && key != separator)
        return QChar();
    if (key == separator && text.contains(separator))
        return QChar();
    return key;
}

} // namespace kal

namespace {
constexpr std::uint16_t VK_RETURN = 13;
}

void TForm1::Edit1KeyPress(TEdit *Sender, QChar &Key)
{
    // The system's separator, as the calculations convert with it too.
    Key = kal::numberKeyFilter(Key, Sender->text(), kal::decimalSeparator());
}

void TForm1::Edit1KeyDown(TEdit *Sender, std::uint16_t &Key, Qt::KeyboardModifiers)
{
    if (Key != VK_RETURN)
        return;
    // Enter in the frequency field keeps the graph's shift.
    if (RecalcRCL(Sender == Edit3)) {
        // Away and back: the field gets the focus anew and selects its text.
        Edit4->setFocus();
        Sender->setFocus();
    }
}

void TForm1::Edit7KeyDown(TEdit *Sender, std::uint16_t &Key, Qt::KeyboardModifiers)
{
    if (Key != VK_RETURN)
        return;
    if (CalcInductance(true)) {
        Edit11->setFocus();
        Sender->setFocus();
    }
}
