#include "ui/accessible_control.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/control.h"

namespace korvane::ui {
namespace {

// The control's accessible face. Its role is asked afresh each time, because a picture or a
// label becomes a button or a link once something takes its clicks.
class AccessibleControl : public QAccessibleWidget {
  public:
    explicit AccessibleControl(Control* control)
        : QAccessibleWidget(control, control->SpokenRole()) {}

    QAccessible::Role role() const override {
        return static_cast<const Control*>(widget())->SpokenRole();
    }
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
    if (auto* control = qobject_cast<Control*>(object)) {
        return new AccessibleControl(control);  // Qt's accessibility cache owns it
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    QAccessible::removeFactory(MakeAccessible);  // listed once, however often it is called
    QAccessible::installFactory(MakeAccessible);
}

}  // namespace korvane::ui
