#pragma once

class QWidget;

namespace forms {

// Names a window built in code as the designed windows are named: after its own class, without
// the leading T (TfrmScadBollo: frmScadBollo). Its failure lines and its prints then say which
// window they come from, as those of the designed windows do.
void nameAfterClass(QWidget *window);

} // namespace forms
