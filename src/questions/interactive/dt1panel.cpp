/*
 * Only the constructor, which passes the host and kind code unchanged to QuestionPanel.
 */
#include "dt1panel.h"

Dt1Panel::Dt1Panel(PanelHost& h, const QString& code) : QuestionPanel(h, code) {}
