/*
 * Provides the shared pieces of the teacher's list screens: the floating add button, the options
 * button, the dialog that asks for a name, and a screen that switches between a spinner, an empty
 * page and a scrolled list of cards. TeacherListScreen builds its three pages once in the
 * constructor; showList then refills the cards and picks the page by index. The add button lies
 * outside the layouts and is put back in its corner on each resize.
 */
#include "ui/teacher/teacher_list.h"

#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"
#include "ui/widgets/page_column.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Teacher {

// The button needs a parent and its final size first. A 56 by 56 button in an 800 by 600 parent
// goes to (720, 524); raise keeps it above its siblings.
void placeFloating(QWidget *button)
{
    const QWidget *over = button->parentWidget();
    button->move(over->width() - button->width() - 24, over->height() - button->height() - 20);
    button->raise();
}

void roundAddButton(QPushButton *button, const QString &objectName, const QString &tooltip)
{
    button->setObjectName(objectName);
    button->setIcon(Icons::icon(QStringLiteral("plus"), Qt::white, 26));
    button->setIconSize(QSize(26, 26));
    button->setToolTip(tooltip);
    button->setFixedSize(56, 56);
    // A radius of 28 is half the fixed 56, which gives a circle. The name in the selector limits
    // the rule to this button, and the zero minimum width and padding keep a more general button
    // style from stretching it.
    button->setStyleSheet(QStringLiteral("QPushButton#%1 { border-radius: 28px; min-width: 0; padding: 0; }").arg(objectName));
}

// Returned without a parent, so the caller has to place it. setMenu does not take ownership; the
// menu needs an owner of its own.
QToolButton *moreButton(const QString &objectName, int iconSize, QMenu *menu)
{
    auto *more = new QToolButton;
    more->setObjectName(objectName);
    more->setIcon(Icons::icon(QStringLiteral("more"), AppTheme::grey));
    more->setIconSize(QSize(iconSize, iconSize));
    more->setAutoRaise(true);
    more->setToolTip(QStringLiteral("Opțiuni"));
    more->setPopupMode(QToolButton::InstantPopup);
    AppTheme::setRole(more, "moreButton");
    if (menu)
        more->setMenu(menu);
    return more;
}

namespace {

QFrame *warningBox(const QString &warning)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("warningBox"));
    box->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#warningBox { background: {warningTint}; border: 1px solid {warningSoft}; "
                                                    "border-radius: 8px; }")));
    auto *bl = Layouts::hbox(box, {12, 10, 12, 10});
    auto *icon = new Label(QString(QChar(0x26A0)));
    icon->setStyleSheet(AppTheme::css(QStringLiteral("color: {amber}; font-size: 18pt; border: none;")));
    auto *text = new Label(warning);
    text->setObjectName(QStringLiteral("warningText"));
    text->setWordWrap(true);
    // The warning may contain a name someone typed; as plain text, any markup in it is shown
    // literally.
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(AppTheme::css(QStringLiteral("color: {warningDark}; border: none;")));
    bl->addWidget(icon, 0, Qt::AlignTop);
    bl->addWidget(text, 1);
    return box;
}

} // namespace

// The dialog deletes itself on closing, so the returned pointer must not be kept beyond that.
// open() does not block: the result arrives through onName, which returns true when it has taken
// over and will close the dialog itself, and false to have it closed at once.
QDialog *nameDialog(QWidget *parent, const NameDialog &spec, std::function<bool(QDialog *, QString)> onName)
{
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(parent, spec.objectName, spec.title, l, spec.minWidth);
    d->setAttribute(Qt::WA_DeleteOnClose);
    if (!spec.warning.isEmpty())
        l->addWidget(warningBox(spec.warning));
    auto *field = new QLineEdit(spec.initial);
    field->setObjectName(QStringLiteral("denumireField"));
    field->setPlaceholderText(spec.hint);
    l->addWidget(field);
    if (spec.capitalise) {
        // Only a text that is a single lower-case letter is changed: typing "m" gives "M", while
        // pasting "mate" stays as it is. textEdited is not emitted by setText, so this does not
        // call itself.
        QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString &t) {
            if (t.size() == 1 && t.at(0).isLower())
                field->setText(t.toUpper());
        });
    }
    const Dialogs::ButtonRow b = Dialogs::buttonRow(d, l, spec.okText);
    // The dialog stays open with the name until the change succeeded; a name
    // with nothing to send just closes it.
    QObject::connect(b.ok, &QPushButton::clicked, d, [d, ok = b.ok, field, onName = std::move(onName)] {
        const QString name = field->text().trimmed();
        DialogSave::started(d, ok);
        if (!onName || !onName(d, name))
            d->accept();
    });
    d->open();
    field->setFocus();
    return d;
}

TeacherListScreen::TeacherListScreen(AppContext &ctx, const QString &objectName, const QString &title,
                                     QWidget *emptyPage, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
    , m_pages(new QStackedWidget)
    , m_add(new QPushButton(this))
{
    setObjectName(objectName);
    auto *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, title));
    auto *body = new QWidget;
    auto *bl = Layouts::vbox(body, {16, 8, 16, 0}, 8);
    bl->addWidget(m_bar);
    bl->addWidget(m_pages, 1);
    outer->addWidget(body, 1);

    // The order of these three addWidget calls sets the indices showList uses: 0 spinner, 1 empty
    // page, 2 list.
    m_pages->addWidget(spinnerPage(36));
    m_pages->addWidget(emptyPage);
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("disciplineList"));
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    m_list = Layouts::vbox(inner, {0, 4, 0, 0}, 10);
    scroll->setWidget(inner);
    m_pages->addWidget(scroll);
}

void TeacherListScreen::showList(bool loading, int count, const std::function<QWidget *(int)> &card, int roomBelow)
{
    // Also removes the spacing and stretch of the previous call. Deleting a layout item leaves its
    // widget alive, hence the separate deleteLater, which is deferred since a card's own button
    // may have led here.
    while (QLayoutItem *it = m_list->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    if (loading) {
        m_pages->setCurrentIndex(0);
        return;
    }
    if (count == 0) {
        m_pages->setCurrentIndex(1);
        return;
    }
    // card is called only when the list will be shown, once per index, and the layout takes over
    // the widget it returns.
    for (int i = 0; i < count; ++i)
        m_list->addWidget(card(i));
    // The floating button covers the lower right corner; this room lets the last card scroll clear
    // of it.
    m_list->addSpacing(roomBelow);
    m_list->addStretch();
    m_pages->setCurrentIndex(2);
}

void TeacherListScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeAddButton();
}

// Uses the button's current size, so a size set after the last resize counts only once this runs
// again.
void TeacherListScreen::placeAddButton() { placeFloating(m_add); }

} // namespace Teacher
