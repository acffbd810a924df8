/*
 * Shows message boxes, or answers them from a script kept in one process-wide state. Each entry
 * point looks first at the script, then at the closed flag, and only then builds a box, which
 * RunBox lists while it is open. CloseAllBoxes walks that list to end nested boxes from outside.
 * The state has no lock, so calls belong on the GUI thread, as the widgets do.
 */
#include "platform/MessageBox.h"

#include "platform/ModalScope.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include <deque>
#include <vector>

namespace vorda {

namespace {

// Lives outside MessageBoxScript, which has no fields of its own: the free functions reach the
// queues without being handed the script.
struct ScriptState {
    bool Active = false;
    std::deque<bool> Answers;
    std::deque<bool> OptOuts;
    QStringList Notices;
    QStringList Questions;
};

ScriptState& Script() {
    static ScriptState state;
    return state;
}

// The boxes open now, innermost last; and whether boxes may open at all.
struct OpenBoxes {
    // QPointer, so a box destroyed while still listed reads as null instead of dangling.
    std::vector<QPointer<QMessageBox>> Boxes;
    bool Closed = false;
};

OpenBoxes& Open() {
    static OpenBoxes open;
    return open;
}

int RunBox(QMessageBox& box) {
    OpenBoxes& open = Open();
    open.Boxes.emplace_back(&box);
    const ModalScope scope(box);
    const int answer = box.exec();
    // exec runs a nested event loop in which further boxes may open; they return and leave the
    // list first, so the last entry is this box again.
    open.Boxes.pop_back();
    return answer;
}

QMessageBox::Icon IconFor(NoticeKind kind) {
    switch (kind) {
    case NoticeKind::Warning:
        return QMessageBox::Warning;
    case NoticeKind::Error:
        return QMessageBox::Critical;
    case NoticeKind::Information:
        break;
    }
    // Information arrives here by its break, as would a value outside the enum.
    return QMessageBox::Information;
}

} // namespace

void ShowNotice(const QString& text, NoticeKind kind, QWidget* parent) {
    ScriptState& script = Script();
    if (script.Active) {
        script.Notices.append(text);
        return;
    }
    // Tested after the script, so an active script goes on recording even when boxes are closed.
    if (Open().Closed)
        return;
    QMessageBox box(IconFor(kind), QStringLiteral("Vorda"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("NoticeBox"));
    RunBox(box);
}

bool ShowNoticeWithOptOut(const QString& text, QWidget* parent) {
    ScriptState& script = Script();
    if (script.Active) {
        script.Notices.append(text);
        if (script.OptOuts.empty())
            return false;
        const bool checked = script.OptOuts.front();
        script.OptOuts.pop_front();
        return checked;
    }
    if (Open().Closed)
        return false;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Vorda"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("NoticeBox"));
    auto* optOut = new QCheckBox(QCoreApplication::translate("vorda::MessageBox", "&Do not show again"), &box);
    optOut->setObjectName(QStringLiteral("DoNotShowAgain"));
    box.setCheckBox(optOut);
    RunBox(box);
    // The check box is a child of the box, which is still alive here. Its state counts however the
    // box ended, so a ticked one closed by CloseAllBoxes still gives true.
    return optOut->isChecked();
}

namespace {

bool AskOkCancel(QMessageBox::Icon icon, const QString& text, QWidget* parent) {
    ScriptState& script = Script();
    if (script.Active) {
        script.Questions.append(text);
        if (script.Answers.empty())
            return false;
        // Answers are taken in the order queued: after a single Answer(true), the first question
        // returns true and the second false.
        const bool ok = script.Answers.front();
        script.Answers.pop_front();
        return ok;
    }
    if (Open().Closed)
        return false;
    QMessageBox box(icon, QStringLiteral("Vorda"), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    box.setDefaultButton(QMessageBox::Ok);
    // Escape or closing the window yields Cancel, hence false.
    return RunBox(box) == QMessageBox::Ok;
}

} // namespace

bool Confirm(const QString& text, QWidget* parent) {
    return AskOkCancel(QMessageBox::Question, text, parent);
}

bool ConfirmWarning(const QString& text, QWidget* parent) {
    return AskOkCancel(QMessageBox::Warning, text, parent);
}

void CloseAllBoxes() {
    OpenBoxes& open = Open();
    // Set before the boxes end, so code that resumes after its box cannot open another.
    open.Closed = true;
    for (const QPointer<QMessageBox>& box : open.Boxes) {
        // done only tells the box's loop to finish; the entry leaves the list later, when RunBox
        // resumes, so the list keeps its size during this walk.
        if (box)
            box->done(QMessageBox::Cancel);
    }
}

void ReopenBoxes() {
    Open().Closed = false;
}

MessageBoxScript::MessageBoxScript() {
    Clear();
    Script().Active = true;
}

MessageBoxScript::~MessageBoxScript() {
    // The recorded texts go too, so read them while the script lives.
    Clear();
    Script().Active = false;
}

void MessageBoxScript::Answer(bool ok) {
    Script().Answers.push_back(ok);
}

void MessageBoxScript::CheckDoNotShowAgain(bool checked) {
    Script().OptOuts.push_back(checked);
}

QStringList MessageBoxScript::Notices() const {
    return Script().Notices;
}

QStringList MessageBoxScript::Questions() const {
    return Script().Questions;
}

int MessageBoxScript::PendingAnswers() const {
    // Queued check box states are not counted.
    return static_cast<int>(Script().Answers.size());
}

void MessageBoxScript::Clear() {
    ScriptState& script = Script();
    script.Answers.clear();
    script.OptOuts.clear();
    script.Notices.clear();
    script.Questions.clear();
}

} // namespace vorda
