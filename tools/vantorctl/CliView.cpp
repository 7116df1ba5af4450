/*
 * Records each toast's text id so the command can report it afterwards.
 */
#include "tools/vantorctl/CliView.h"

void CliView::ShowToast(int textId, int) { toasts.push_back(textId); }
