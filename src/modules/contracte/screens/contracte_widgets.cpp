#include "modules/contracte/screens/contracte_widgets.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/spinner.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Contracte {

void dressSearch(QLineEdit *field, const QString &name, const QString &placeholder, const QString &clearName)
{
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey), QLineEdit::LeadingPosition);
    QAction *clear = field->addAction(Icons::icon(QStringLiteral("ctrClear"), AppTheme::grey), QLineEdit::TrailingPosition);
    clear->setObjectName(clearName);
    clear->setToolTip(QStringLiteral("Golește căutarea"));
    clear->setVisible(false);
    QObject::connect(clear, &QAction::triggered, field, &QLineEdit::clear);
    QObject::connect(field, &QLineEdit::textChanged, clear, [clear](const QString &t) { clear->setVisible(!t.isEmpty()); });
}

QPushButton *floatingAdd(QWidget *pane, const QString &name, const QString &tooltip)
{
    auto *b = new QPushButton(Icons::icon(QStringLiteral("ctrPlus"), AppTheme::white), QString(), pane);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setFixedSize(56, 56);
    b->setIconSize(QSize(28, 28));
    b->setStyleSheet(AppTheme::css(QStringLiteral(
        "QPushButton { background: {primary}; border-radius: 28px; min-width: 56px; max-width: 56px; min-height: 56px; "
        "max-height: 56px; padding: 0; } QPushButton:focus { border: 3px solid {primaryLight}; }")));
    return b;
}

void placeFloating(QWidget *pane, QPushButton *button)
{
    button->move(pane->width() - button->width() - 24, pane->height() - button->height() - 24);
    button->raise();
}

QWidget *loadingPage()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->addWidget(new Spinner(36), 0, Qt::AlignCenter);
    return page;
}

void clearCards(QLayout *layout)
{
    while (QLayoutItem *it = layout->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
}

} // namespace Contracte
