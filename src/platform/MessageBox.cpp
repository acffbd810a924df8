#include "platform/MessageBox.h"

#include "platform/ModalScope.h"

#include <QMessageBox>
#include <QPointer>

#include <deque>
#include <vector>

namespace vorda {

namespace {

struct ScriptState {
    bool active = false;
    std::deque<bool> answers;
    QStringList notices;
    QStringList questions;
};

ScriptState& Script() {
    static ScriptState state;
    return state;
}

// The boxes open now, innermost last; and whether boxes may open at all.
struct OpenBoxes {
    std::vector<QPointer<QMessageBox>> boxes;
    bool closed = false;
};

OpenBoxes& Open() {
    static OpenBoxes open;
    return open;
}

int RunBox(QMessageBox& box) {
    OpenBoxes& open = Open();
    open.boxes.emplace_back(&box);
    const ModalScope scope(box);
    const int answer = box.exec();
    open.boxes.pop_back();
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
    return QMessageBox::Information;
}

} // namespace

void ShowNotice(const QString& text, NoticeKind kind, QWidget* parent) {
    ScriptState& script = Script();
    if (script.active) {
        script.notices.append(text);
        return;
    }
    if (Open().closed)
        return;
    QMessageBox box(IconFor(kind), QStringLiteral("Vorda"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("NoticeBox"));
    RunBox(box);
}

namespace {

bool AskOkCancel(QMessageBox::Icon icon, const QString& text, QWidget* parent) {
    ScriptState& script = Script();
    if (script.active) {
        script.questions.append(text);
        if (script.answers.empty())
            return false;
        const bool ok = script.answers.front();
        script.answers.pop_front();
        return ok;
    }
    if (Open().closed)
        return false;
    QMessageBox box(icon, QStringLiteral("Vorda"), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    box.setDefaultButton(QMessageBox::Ok);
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
    open.closed = true;
    for (const QPointer<QMessageBox>& box : open.boxes) {
        if (box)
            box->done(QMessageBox::Cancel);
    }
}

void ReopenBoxes() {
    Open().closed = false;
}

MessageBoxScript::MessageBoxScript() {
    Clear();
    Script().active = true;
}

MessageBoxScript::~MessageBoxScript() {
    Clear();
    Script().active = false;
}

void MessageBoxScript::Answer(bool ok) {
    Script().answers.push_back(ok);
}

QStringList MessageBoxScript::Notices() const {
    return Script().notices;
}

QStringList MessageBoxScript::Questions() const {
    return Script().questions;
}

int MessageBoxScript::PendingAnswers() const {
    return static_cast<int>(Script().answers.size());
}

void MessageBoxScript::Clear() {
    ScriptState& script = Script();
    script.answers.clear();
    script.notices.clear();
    script.questions.clear();
}

} // namespace vorda
