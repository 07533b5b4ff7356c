#include "platform/messagebox.h"

#include "platform/errorhandler.h"

#include <QMessageBox>
#include <QTimer>

namespace kal {
namespace {
MessageBoxObserver &observer()
{
    static MessageBoxObserver instance;
    return instance;
}
} // namespace

void setMessageBoxObserver(MessageBoxObserver obs)
{
    observer() = std::move(obs);
}

void showErrorBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, AppTitle, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    if (observer()) {
        QTimer::singleShot(0, &box, [&box] {
            if (observer())
                observer()(box);
        });
    }
    ModalLoopScope modal;
    box.exec();
}

} // namespace kal
