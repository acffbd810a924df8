#include "windows/NoteDialog.h"

#include "platform/ModalDialog.h"
#include "windows/QtConvert.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

NoteDialog::NoteDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Note attachment"));
    setModal(true);
    MemoFont.Name = "Arial";
    MemoFont.Size = 10;
    TntMemo1 = new QPlainTextEdit(this);
    TntMemo1->setObjectName(QStringLiteral("TntMemo1"));
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    Button3 = button("Button3", QStringLiteral("Clear"));
    Button5 = button("Button5", QStringLiteral("Font"));
    Button6 = button("Button6", QStringLiteral("Color"));
    Button1 = button("Button1", QStringLiteral("OK"));
    Button2 = button("Button2", QStringLiteral("Cancel"));
    Button4 = button("Button4", QStringLiteral("Delete note"));
    connect(Button3, &QPushButton::clicked, this, &NoteDialog::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &NoteDialog::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &NoteDialog::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button4, &QPushButton::clicked, this, [this] { done(Abort); });

    auto* tools = new QHBoxLayout;
    tools->addWidget(Button3);
    tools->addWidget(Button5);
    tools->addWidget(Button6);
    tools->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addWidget(Button4);
    actions->addStretch();
    actions->addWidget(Button1);
    actions->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(TntMemo1);
    layout->addLayout(actions);
    resize(360, 240);
    ApplyMemoLook();
}

NoteDef NoteDialog::MemoNote() const {
    NoteDef note;
    note.Text = TntMemo1->toPlainText().toStdU16String();
    note.Font = MemoFont;
    note.Color = MemoColour;
    return note;
}

void NoteDialog::SetMemo(const NoteDef& note) {
    TntMemo1->setPlainText(QString::fromStdU16String(note.Text));
    MemoFont = note.Font;
    MemoColour = note.Color;
    ApplyMemoLook();
}

void NoteDialog::ApplyMemoLook() {
    TntMemo1->setFont(QFontFromDef(MemoFont));
    QPalette pal = TntMemo1->palette();
    pal.setColor(QPalette::Base, ColourFromPlatform(MemoColour, QColor(0x80, 0xFF, 0xFF)));
    pal.setColor(QPalette::Text, ColourFromPlatform(MemoFont.Color));
    TntMemo1->setPalette(pal);
}

void NoteDialog::Button3Click() {
    TntMemo1->clear();
}

void NoteDialog::Button5Click() {
    if (const auto font = PickFont(MemoFont, this)) {
        MemoFont = *font;
        ApplyMemoLook();
    }
}

void NoteDialog::Button6Click() {
    if (const auto colour = PickColour(MemoColour, this)) {
        MemoColour = *colour;
        ApplyMemoLook();
    }
}

std::optional<FontDef> PickFont(const FontDef& start, QWidget* parent) {
    QFontDialog dialog(QFontFromDef(start), parent);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    if (ShowModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return FontDefFromQFont(dialog.currentFont(), start.Color);
}

std::optional<int32_t> PickColour(int32_t start, QWidget* parent) {
    QColorDialog dialog(ColourFromPlatform(start, QColor(0x80, 0xFF, 0xFF)), parent);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    if (ShowModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return PlatformFromColour(dialog.currentColor());
}
