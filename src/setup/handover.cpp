#include "handover.h"

#include "frmlogin.h"
#include "frmmode.h"
#include "grading/frmResBrief.h"
#include "platform/windows.h"
#include "startup/module1.h"

#include <QRadioButton>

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

void ShowSavedResults() {
    frmResBrief* list = Windows::load<frmResBrief>();
    Module1::gblnSavedResult = true;
    list->show();
    list->raise();
    list->activateWindow();
}

void UnloadSavedResults() {
    if (!Windows::find<frmResBrief>()) return;
    Windows::unload<frmResBrief>();
    Module1::gblnSavedResult = false;
    frmMode* mode = Windows::load<frmMode>();
    mode->optConfig->setVisible(true);
    mode->show();
    mode->raise();
    mode->activateWindow();
    mode->Form_Activate();
}

bool SavedResultsOpen() { return Windows::find<frmResBrief>() != nullptr; }

}  // namespace Handover
