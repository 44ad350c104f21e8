#include "ui/controls/accessible_control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QVariant>

#include "ui/controls/control.h"
#include "ui/controls/editbox_ex.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/window/form_window.h"

namespace korvane::ui {
namespace {

// Whether a picture above `widget`, at its level or at a level above it, holds all of it: a
// later sibling (higher in the stacking order) that is a shown picture taking the mouse.
bool Covered(const QWidget* widget) {
    for (const QWidget* at = widget; at != nullptr && !at->isWindow(); at = at->parentWidget()) {
        const QWidget* parent = at->parentWidget();
        if (parent == nullptr) {
            break;
        }
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(at)) + 1; i < siblings.size();
             ++i) {
            const auto* picture = qobject_cast<const PictureBoxEx*>(siblings[i]);
            if (picture != nullptr && picture->isVisible() &&
                !picture->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                picture->geometry().contains(at->geometry())) {
                return true;
            }
        }
    }
    return false;
}

QAccessible::State WithCoverage(QAccessible::State state, const QWidget* widget) {
    if (Covered(widget)) {
        state.invisible = true;
        state.offscreen = true;
        state.focusable = false;
    }
    return state;
}

// What stands for `widget` among its parent's accessible children: an edit box's editor
// stands for the box.
QWidget* Spoken(QWidget* widget) {
    auto* box = qobject_cast<EditboxEx*>(widget);
    return box != nullptr ? box->Editor() : widget;
}

// The control's accessible face. Its role is asked afresh each time, because a picture or a
// label becomes a button or a link once something takes its clicks.
class AccessibleControl : public QAccessibleWidget {
  public:
    explicit AccessibleControl(Control* control)
        : QAccessibleWidget(control, control->SpokenRole()) {}

    QAccessible::Role role() const override {
        return static_cast<const Control*>(widget())->SpokenRole();
    }
    QAccessible::State state() const override {
        return WithCoverage(QAccessibleWidget::state(), widget());
    }
};

// A window's surface, whose edit boxes are each spoken as their editor.
class AccessibleSurface : public QAccessibleWidget {
  public:
    explicit AccessibleSurface(QWidget* surface) : QAccessibleWidget(surface) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? static_cast<int>(Children().indexOf(child->object())) : -1;
    }

  private:
    // As Qt lists a widget's accessible children: shown child widgets that are not windows.
    QList<QWidget*> Children() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && !child->isHidden()) {
                children.append(Spoken(child));
            }
        }
        return children;
    }
};

// An edit box, spoken as one object: its editor, in the box's place, with the box's name; the
// text of a password box is read as the stars it shows.
class AccessibleBoxEditor : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
  public:
    explicit AccessibleBoxEditor(QLineEdit* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* parent() const override {
        QWidget* box = Editor()->parentWidget();
        return QAccessible::queryAccessibleInterface(box->parentWidget());
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Editor()->isReadOnly();
        state.passwordEdit = Editor()->echoMode() != QLineEdit::Normal;
        return WithCoverage(state, Editor()->parentWidget());
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Shown();
        }
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Editor()->hasSelectedText()) {
            *start = Editor()->selectionStart();
            *end = Editor()->selectionEnd();
        }
    }
    int selectionCount() const override { return Editor()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Editor()->deselect(); }
    void setSelection(int, int start, int end) override {
        Editor()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Editor()->cursorPosition(); }
    void setCursorPosition(int position) override { Editor()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // QAccessibleEditableTextInterface: edits as the person's, so the box refuses what it
    // refuses for them.
    void deleteText(int start, int end) override {
        Editor()->setSelection(start, end - start);
        Editor()->del();
    }
    void insertText(int offset, const QString& text) override {
        Editor()->setCursorPosition(offset);
        Editor()->insert(text);
    }
    void replaceText(int start, int end, const QString& text) override {
        Editor()->setSelection(start, end - start);
        Editor()->insert(text);
    }

  private:
    QLineEdit* Editor() const { return static_cast<QLineEdit*>(widget()); }
    // What the box shows: stars for a password.
    QString Shown() const { return Editor()->displayText(); }
};

// The login and main windows are frames; a window that became a dialog of another (a message)
// stays a dialog.
class AccessibleFormWindow : public QAccessibleWidget {
  public:
    explicit AccessibleFormWindow(FormWindow* window) : QAccessibleWidget(window) {}

    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

// Qt's accessibility cache owns every interface made here.
QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
    if (auto* window = qobject_cast<FormWindow*>(object)) {
        return new AccessibleFormWindow(window);
    }
    if (auto* editor = qobject_cast<QLineEdit*>(object);
        editor != nullptr && qobject_cast<EditboxEx*>(editor->parent()) != nullptr) {
        return new AccessibleBoxEditor(editor);
    }
    if (auto* control = qobject_cast<Control*>(object)) {
        return new AccessibleControl(control);
    }
    if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && IsFormSurface(widget)) {
        return new AccessibleSurface(widget);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    QAccessible::removeFactory(MakeAccessible);  // listed once, however often it is called
    QAccessible::installFactory(MakeAccessible);
}

void SpokenCoverageMayHaveChanged(QWidget* parent) {
    if (parent == nullptr || !QAccessible::isActive()) {
        return;
    }
    static const char* const kCovered = "korvaneSpokenCovered";
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow()) {
            continue;
        }
        const bool covered = Covered(child);
        QWidget* spoken = Spoken(child);
        if (spoken->property(kCovered).toBool() == covered) {
            continue;
        }
        spoken->setProperty(kCovered, covered);
        QAccessible::State changed;
        changed.invisible = true;
        changed.offscreen = true;
        changed.focusable = true;
        QAccessibleStateChangeEvent event(spoken, changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace korvane::ui
