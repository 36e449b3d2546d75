/*
 * Gives screens ready-made looks, widgets, form parts and request flows that report on a message
 * bar. A write passes through sendThenReload, sendAndShow and showReply, so the reload hangs on
 * the same success test that picks the bar's colour. Requests run under LatestRequest::guard; an
 * empty result means the page is gone, and then neither page nor bar may be touched. Just the page
 * is watched, so the bar must live at least as long. Forms are put together from fieldColumn,
 * addField and formButtons, and openDialog runs the caller's work after acceptance.
 */
#include "modules/contracte/screens/template_look.h"

#include "core/net/latest_request.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/file_picker_helper.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Contracte {

// Keys match exactly, case included. The fallback for an unknown or empty key shares its
// "document" icon with "contract", so the grey colour alone tells them apart.
CategoryLook categoryLook(const QString &key)
{
    // Built on the first call and kept, so later calls cost one hash lookup.
    static const QHash<QString, CategoryLook> looks{
        {QStringLiteral("contract"), {QStringLiteral("document"), AppTheme::indigo}},
        {QStringLiteral("adeverinta"), {QStringLiteral("verified"), AppTheme::success}},
        {QStringLiteral("cerere"), {QStringLiteral("ctrPen"), AppTheme::warning}},
        {QStringLiteral("decizie"), {QStringLiteral("ctrSeal"), AppTheme::error}},
        {QStringLiteral("proces_verbal"), {QStringLiteral("ctChecklist"), AppTheme::brown}},
        {QStringLiteral("act_aditional"), {QStringLiteral("ctrPlus"), AppTheme::teal}},
        {QStringLiteral("declaratie"), {QStringLiteral("person"), AppTheme::purple}},
        {QStringLiteral("anexa"), {QStringLiteral("attach"), AppTheme::blueGrey}},
        {QStringLiteral("fisa_post"), {QStringLiteral("badge"), AppTheme::warningDark}},
        {QStringLiteral("conventie"), {QStringLiteral("people"), QColor(0x00, 0x97, 0xA7)}},
        {QStringLiteral("nota_interna"), {QStringLiteral("assignment"), AppTheme::amber}},
        {QStringLiteral("raport"), {QStringLiteral("chart"), AppTheme::pink}},
        {QStringLiteral("adresa"), {QStringLiteral("mail"), AppTheme::blue}},
        {QStringLiteral("instiintare"), {QStringLiteral("info"), AppTheme::deepPurple}},
        {QStringLiteral("borderou"), {QStringLiteral("table"), QColor(0x82, 0x77, 0x17)}},
        {QStringLiteral("catalog"), {QStringLiteral("book"), QColor(0x03, 0x9B, 0xE5)}},
        {QStringLiteral("regulament"), {QStringLiteral("gear"), QColor(0xD5, 0x00, 0x00)}},
    };
    return looks.value(key, {QStringLiteral("document"), AppTheme::grey});
}

// Expects lower case and no leading dot: "docx" gives primaryDark, while "DOCX" and ".docx" both
// fall through to grey.
QColor extensionColor(const QString &ext)
{
    if (ext == QLatin1String("pdf"))
        return AppTheme::error;
    if (ext == QLatin1String("doc"))
        return AppTheme::blue;
    if (ext == QLatin1String("docx"))
        return AppTheme::primaryDark;
    if (ext == QLatin1String("xls"))
        return AppTheme::success;
    if (ext == QLatin1String("xlsx"))
        return AppTheme::successDark;
    return AppTheme::grey;
}

// Delegates the three document types so both libraries keep the same colours for them. "xlsx" is
// grey here, although extensionColor gives it successDark.
QColor ownExtensionColor(const QString &ext)
{
    if (ext == QLatin1String("pdf") || ext == QLatin1String("doc") || ext == QLatin1String("docx"))
        return extensionColor(ext);
    return AppTheme::grey;
}

// The badge is round because its radius is half its fixed side: size 40 gives a 20px radius. It
// has no parent until the caller places it in a layout.
QLabel *roundBadge(const QString &text, const QColor &color, int size)
{
    auto *b = new Label(text);
    b->setObjectName(QStringLiteral("templateBadge"));
    b->setTextFormat(Qt::PlainText);
    b->setAlignment(Qt::AlignCenter);
    b->setFixedSize(size, size);
    // The tint is a copy, so the text keeps the full colour. HexArgb carries the alpha into the
    // style sheet: 0.15 becomes the prefix #26, which a plain name() would drop.
    QColor tint = color;
    tint.setAlphaF(0.15);
    b->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; font-weight: bold; font-size: 8pt; }")
                         .arg(tint.name(QColor::HexArgb), color.name())
                         .arg(size / 2));
    return b;
}

QWidget *smallChip(const QString &icon, const QString &text, const QColor &color, const QString &tooltip)
{
    auto *chip = new QFrame;
    chip->setObjectName(QStringLiteral("templateChip"));
    QColor tint = color;
    tint.setAlphaF(0.12);
    // The background is tied to the object name because QLabel derives from QFrame: a bare QFrame
    // selector would paint the tint a second time behind the icon and the text.
    chip->setStyleSheet(QStringLiteral("QFrame#templateChip { background: %1; border-radius: 8px; } QLabel { color: %2; font-size: 8pt; font-weight: bold; }")
                            .arg(tint.name(QColor::HexArgb), color.name()));
    chip->setToolTip(tooltip);
    auto *l = Layouts::hbox(chip, {6, 1, 6, 1}, 3);
    if (!icon.isEmpty()) {
        auto *i = Icons::label(icon, color, 12);
        l->addWidget(i);
    }
    auto *t = new Label(text);
    t->setTextFormat(Qt::PlainText);
    l->addWidget(t);
    // Maximum keeps a layout from stretching the chip wider than its contents need.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QToolButton *iconButton(const QString &name, const QString &icon, const QColor &color, const QString &tooltip)
{
    QToolButton *b = toolButton(name, icon, color, tooltip);
    // StrongFocus accepts focus by click as well as by Tab.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// The stretches above and below hold the content in the middle. A widget appended later lands
// after the lower stretch, at the bottom edge; insert it before the last item to keep it with the
// text.
QWidget *emptyView(const QString &icon, const QString &textName, const QString &text, const QString &title)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addStretch();
    auto *i = Icons::label(icon, AppTheme::textHint, 60);
    l->addWidget(i, 0, Qt::AlignCenter);
    if (!title.isEmpty()) {
        auto *t = plainLabel(title);
        AppTheme::setRole(t, "emptyTitle");
        t->setAlignment(Qt::AlignCenter);
        l->addWidget(t);
    }
    auto *x = plainLabel(text);
    x->setObjectName(textName);
    AppTheme::setRole(x, "emptyState");
    x->setWordWrap(true);
    x->setAlignment(Qt::AlignCenter);
    x->setMaximumWidth(520);
    l->addWidget(x, 0, Qt::AlignHCenter);
    l->addStretch();
    return w;
}

// Success needs both a completed request and a true "success" field. A completed reply without
// that field is shown red with whatever "message" holds, and the caller gets false.
bool showReply(MessageBar *bar, const LatestRequest::Outcome<json::object> &r, int ms)
{
    // The ok() test must come first: r.value is dereferenced only when the request completed.
    const bool ok = r.ok() && jr::isTrue(r.value->if_contains("success"));
    const QString message = r.ok() ? jr::text(r.value->if_contains("message")) : QStringLiteral("Eroare: ") + r.failure;
    bar->show(ok ? MessageBar::Level::Success : MessageBar::Level::Error, message, ms);
    return ok;
}

// Callers must tell none from false: none means nothing was shown and the page must not be used
// again, false means the bar already gives the reason.
QCoro::Task<std::optional<bool>> sendAndShow(QWidget *page, MessageBar *bar, std::function<QCoro::Task<json::object>()> call)
{
    // The lambda holds its own copy of the call, so it does not depend on the caller's function
    // object.
    auto guarded = LatestRequest::guard(page, nullptr, [call] { return call(); });
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return std::nullopt;
    co_return showReply(bar, *r);
}

QCoro::Task<void> sendThenReload(QWidget *page, MessageBar *bar, std::function<QCoro::Task<json::object>()> call,
                                 std::function<QCoro::Task<void>()> reload)
{
    auto sent = sendAndShow(page, bar, std::move(call));
    const std::optional<bool> ok = co_await std::move(sent);
    // A vanished page and a refused write both end here, so reload never runs on a dead page or
    // after a failure.
    if (!ok || !*ok)
        co_return;
    auto again = reload();
    co_await std::move(again);
}

bool confirmDelete(QWidget *parent, const QString &text)
{
    return Dialogs::confirm(parent, QStringLiteral("Confirmă ștergerea"), text, QStringLiteral("Șterge"),
                            QStringLiteral("Anulează"), true);
}

// A new pick wins over the stored file: with "a.pdf" picked the text is "Fișier nou: a.pdf",
// whatever `replacing` holds.
QString fileButtonText(const QString &pickedName, const QString &replacing)
{
    if (!pickedName.isEmpty())
        return QStringLiteral("Fișier nou: ") + pickedName;
    if (!replacing.isEmpty())
        return replacing;
    return QStringLiteral("Alege fișier *");
}

// An empty result means the form may be sent. Text of spaces alone counts as missing, and when
// text and file are both missing the text is reported first. An existing record passes without a
// pick.
QString fileFormCheck(const QString &required, const QString &missingText, bool isNew, bool picked)
{
    if (required.trimmed().isEmpty())
        return missingText;
    if (isNew && !picked)
        return QStringLiteral("Selectează un fișier");
    return QString();
}

// The dialog must be created with new, since it deletes itself on closing; callers must not keep a
// plain pointer to it afterwards. open() returns at once, so work that depends on the answer
// belongs in `accepted`.
void openDialog(QDialog *dialog, QObject *owner, std::function<void()> accepted)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QObject> alive(owner);
    // With `owner` as the context object, the connection ends when the owner is destroyed.
    QObject::connect(dialog, &QDialog::accepted, owner, [alive, accepted] {
        if (alive)
            accepted();
    });
    dialog->open();
}

// Both handlers use the dialog as context, so they end with it. `bar` is held as a plain pointer
// and must live as long as the dialog, normally by being inside it.
void formButtons(QDialog *dialog, QVBoxLayout *outer, const QString &prefix, MessageBar *bar, std::function<QString()> check)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(prefix + QStringLiteral("Anuleaza"));
    AppTheme::setRole(cancel, "text");
    auto *save = new QPushButton(QStringLiteral("Salvează"));
    save->setObjectName(prefix + QStringLiteral("Salveaza"));
    save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    outer->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, dialog, [dialog, bar, check] {
        // The check runs at each click and so sees the fields as they are then. An empty function
        // counts as no objection.
        const QString why = check ? check() : QString();
        if (!why.isEmpty()) {
            bar->show(MessageBar::Level::Error, why, 4000);
            return;
        }
        dialog->accept();
    });
}

// Each call adds another page to the stack, so the order of calls fixes the page indexes.
QVBoxLayout *cardList(QStackedWidget *stack, int spacing)
{
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    AppTheme::setRole(page, "transparent");
    auto *l = new QVBoxLayout(page);
    // Room under the last card for the floating button.
    l->setContentsMargins(0, 0, 0, kFloatingRoom);
    // The cards get a layout of their own, and the stretch stays outside it: callers can clear or
    // refill the returned layout while the cards remain packed at the top.
    auto *cards = Layouts::vbox(nullptr, spacing);
    l->addLayout(cards);
    l->addStretch();
    scroll->setWidget(page);
    stack->addWidget(scroll);
    return cards;
}

// The scroll area takes the spare height of `outer`, so buttons added to `outer` later stay
// visible below it while the fields scroll.
QVBoxLayout *fieldColumn(QVBoxLayout *outer, QScrollArea **scrollOut)
{
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparentArea");
    auto *content = new QWidget;
    auto *l = Layouts::vbox(content, {0, 0, 8, 0});
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    if (scrollOut)
        *scrollOut = scroll;
    return l;
}

void addField(QVBoxLayout *column, const QString &caption, QWidget *field)
{
    auto *lab = plainLabel(caption);
    AppTheme::setRole(lab, "fieldLabel");
    // The buddy link lets a shortcut marked with & in the caption move the focus to the field.
    lab->setBuddy(field);
    column->addWidget(lab);
    column->addWidget(field);
}

// Call it once per page: two shortcuts on the same key in one scope are ambiguous to Qt, and then
// `activated` is not emitted.
void reloadOnF5(QWidget *page, std::function<void()> reload)
{
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), page);
    // Limits the key to times when the focus is on the page or inside it, so other pages in the
    // same window do not reload.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f5, &QShortcut::activated, page, std::move(reload));
}

// The bytes are fetched before the user is asked for a target, so a failed download never opens
// the save dialog.
QCoro::Task<void> downloadAndSave(QWidget *page, MessageBar *bar, SavedDownload d)
{
    QPointer<QWidget> self(page);
    if (d.announce)
        bar->show(MessageBar::Level::Info, QStringLiteral("Se descarcă..."), 1000);
    auto fetch = d.fetch;
    auto guarded = LatestRequest::guard(
        page, nullptr, [fetch] { return fetch(); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    // No result means the page went during the download; the bar is not touched from here on.
    if (!r)
        co_return;
    if (!r->ok()) {
        // A connection that broke is said, not swallowed.
        bar->show(MessageBar::Level::Error, QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // The request completed but brought no file, which is a different case from the failure above
    // and gets the caller's own text.
    if (!*r->value) {
        bar->show(MessageBar::Level::Error, d.failText);
        co_return;
    }
    const std::optional<QString> target = FilePickerHelper::saveAs(page, d.suggested, d.prompt);
    // The page may go while the save dialog is open, so it is tested again before anything is
    // written or shown. A cancelled dialog ends silently.
    if (!target || !self)
        co_return;
    // A stored document may hold personal data: the user's alone, made new.
    QString why;
    if (!PrivateFiles::writeFile(*target, **r->value, &why)) {
        bar->show(MessageBar::Level::Error, QStringLiteral("Fișierul nu a putut fi salvat: %1").arg(why));
        co_return;
    }
    bar->show(MessageBar::Level::Success, QStringLiteral("Salvat: ") + d.suggested, d.savedMs);
}

} // namespace Contracte
