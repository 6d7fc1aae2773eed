#include "handover.h"

#include "frmlogin.h"
#include "frmmode.h"
#include "platform/windows.h"

namespace Handover {

void ShowModeWindow() {
    frmMode* mode = Windows::load<frmMode>();
    mode->show();
}

void ShowLoginWindow() {
    Windows::unload<frmLogin>();
    frmLogin* login = Windows::load<frmLogin>();
    login->show();
}

}  // namespace Handover
