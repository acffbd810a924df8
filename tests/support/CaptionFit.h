#pragma once

// Captions a window cuts off: a button, check box, radio button or one-line label
// whose text is wider than the room its control gives it, or a list's column
// narrower than its heading (a translation longer than the English text, in a
// control of a fixed size).

#include "platform/Captions.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>

#include <string>
#include <vector>

namespace vorda {

namespace caption_fit {

// The room a button's style leaves for its text.
inline int TextRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        element = QStyle::SE_RadioButtonContents;
    return button.style()->subElementRect(element, &option, &button).width();
}

inline void Collect(QWidget& parent, std::vector<std::string>& problems) {
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow() || widget->isHidden() || qobject_cast<QMenu*>(widget) ||
            qobject_cast<QTabBar*>(widget))
            continue;
        QString text;
        int room = 0;
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && button->icon().isNull() &&
            (qobject_cast<QPushButton*>(button) || qobject_cast<QCheckBox*>(button) ||
             qobject_cast<QRadioButton*>(button))) {
            text = PlainCaption(button->text());
            room = TextRoom(*button);
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap() &&
                                                                !label->text().contains('\n') &&
                                                                label->textFormat() != Qt::RichText) {
            text = label->buddy() ? PlainCaption(label->text()) : label->text();
            room = label->contentsRect().width() - 2 * label->margin() - label->indent();
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->orientation() == Qt::Horizontal) {
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                const QString heading = header->model()->headerData(i, Qt::Horizontal).toString();
                int wide = header->fontMetrics().horizontalAdvance(heading) + 2 * margin;
                if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
                    wide += margin + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
                if (!header->isSectionHidden(i) && !heading.isEmpty() && wide > header->sectionSize(i))
                    problems.push_back("column \"" + heading.toStdString() + "\" of " +
                                       widget->parentWidget()->objectName().toStdString() + " needs " +
                                       std::to_string(wide) + " px, has " + std::to_string(header->sectionSize(i)));
            }
        }
        if (!text.isEmpty()) {
            const int wide = widget->fontMetrics().horizontalAdvance(text);
            if (wide > room)
                problems.push_back(std::string(widget->metaObject()->className()) + " " +
                                   widget->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " +
                                   std::to_string(wide) + " px, has " + std::to_string(room));
        }
        Collect(*widget, problems);
    }
}

} // namespace caption_fit

// The window's controls whose caption does not fit, each with the room it needs and has.
inline std::vector<std::string> CutCaptions(QWidget& window) {
    std::vector<std::string> problems;
    caption_fit::Collect(window, problems);
    return problems;
}

} // namespace vorda
