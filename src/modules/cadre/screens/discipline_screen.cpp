#include "modules/cadre/screens/discipline_screen.h"

#include "core/session/app_context.h"
#include "modules/cadre/screens/cadre_common.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace TeacherDiscipline {

qint64 id(const json::object &d)
{
    const json::value *v = jr::member(d, "id");
    if (!v)
        return 0;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return qint64(v->get_uint64());
    if (v->is_double())
        return jr::wholeOf(v->get_double()).value_or(0); // out of range or not finite: no id
    if (v->is_string()) {
        bool ok = false;
        const qint64 n = jr::fromJson(v->get_string()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

QString denumire(const json::object &d) { return jr::text(d, "denumire"); }

// Only the number 1 counts: "1", true and the rest do not.
bool isActive(const json::object &d) { return jr::isOne(jr::member(d, "valid")); }

QCoro::Task<QList<json::object>> load(AppContext &ctx)
{
    const std::shared_ptr<const CadreApiService> api = Cadre::api(ctx);
    if (!api)
        throw ApiException(QStringLiteral("Sesiune expirată."));
    co_return jr::objects(co_await api->getDiscipline());
}

} // namespace TeacherDiscipline

namespace {

// A dialog with one name field; `onOk` gets the dialog and the trimmed
// name, and the dialog stays open until its save succeeded (an empty name
// just closes it).
QDialog *nameDialog(QWidget *parent, const QString &objectName, const QString &title, const QString &warning,
                    const QString &hint, const QString &initial, const QString &okText,
                    std::function<void(QDialog *, QString)> onOk)
{
    auto *d = new QDialog(parent);
    d->setObjectName(objectName);
    d->setWindowTitle(title);
    d->setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(d, 460);
    auto *l = new QVBoxLayout(d);
    l->setContentsMargins(24, 20, 24, 16);
    l->setSpacing(14);
    l->addWidget(Dialogs::title(QString(), QColor(), title));
    if (!warning.isEmpty()) {
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("warningBox"));
        box->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#warningBox { background: {warningTint}; border: 1px solid {warningSoft}; "
                                          "border-radius: 8px; }")));
        auto *bl = new QHBoxLayout(box);
        bl->setContentsMargins(12, 10, 12, 10);
        auto *icon = new QLabel(QString(QChar(0x26A0)));
        icon->setStyleSheet(AppTheme::css(QStringLiteral("color: {amber}; font-size: 18pt; border: none;")));
        auto *text = new QLabel(warning);
        text->setObjectName(QStringLiteral("warningText"));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        text->setStyleSheet(AppTheme::css(QStringLiteral("color: {warningDark}; border: none;")));
        bl->addWidget(icon, 0, Qt::AlignTop);
        bl->addWidget(text, 1);
        l->addWidget(box);
    }
    auto *field = new QLineEdit(initial);
    field->setObjectName(QStringLiteral("denumireField"));
    field->setPlaceholderText(hint);
    l->addWidget(field);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Anulează"));
    no->setObjectName(QStringLiteral("dialogCancel"));
    no->setProperty("role", QStringLiteral("text"));
    auto *ok = new QPushButton(okText);
    ok->setObjectName(QStringLiteral("dialogOk"));
    ok->setDefault(true);
    row->addWidget(no);
    row->addWidget(ok);
    l->addLayout(row);
    QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, d, [d, ok, field, onOk = std::move(onOk)] {
        const QString name = field->text().trimmed();
        if (name.isEmpty() || !onOk) {
            d->accept();
            return;
        }
        DialogSave::started(d, ok);
        onOk(d, name);
    });
    d->open();
    field->setFocus();
    return d;
}

QLabel *centredText(const QString &text, const QString &name)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    AppTheme::setRole(l, "emptyStateLarge");
    return l;
}

} // namespace

DisciplineManagementScreen::DisciplineManagementScreen(AppContext &ctx, std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_ctx(ctx)
    , m_bar(new MessageBar)
    , m_pages(new QStackedWidget)
    , m_add(new QPushButton(this))
{
    setObjectName(QStringLiteral("disciplineScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(AppTheme::css(QStringLiteral("QWidget#disciplineScreen { background: {background}; }")));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Gestionare discipline")));
    auto *body = new QWidget;
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(16, 8, 16, 0);
    bl->setSpacing(8);
    bl->addWidget(m_bar);
    bl->addWidget(m_pages, 1);
    outer->addWidget(body, 1);

    auto *loading = spinnerPage(36);
    m_pages->addWidget(loading);
    m_pages->addWidget(centredText(QStringLiteral("Nu aveți discipline"), QStringLiteral("disciplineEmpty")));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("disciplineList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    m_list = new QVBoxLayout(inner);
    m_list->setContentsMargins(0, 4, 0, 0);
    m_list->setSpacing(10);
    scroll->setWidget(inner);
    m_pages->addWidget(scroll);

    m_add->setObjectName(QStringLiteral("addDisciplina"));
    m_add->setText(QStringLiteral("Disciplină"));
    m_add->setIcon(Icons::icon(QStringLiteral("plus"), Qt::white, 22));
    m_add->setIconSize(QSize(22, 22));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(QStringLiteral("QPushButton#addDisciplina { border-radius: 24px; min-height: 48px; "
                                        "padding: 0 22px; font-size: 12pt; }"));
    connect(m_add, &QPushButton::clicked, this, [this] { _addDisciplina(); });
    rebuild();
    _load();
}

void DisciplineManagementScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeAddButton();
}

void DisciplineManagementScreen::placeAddButton()
{
    m_add->adjustSize();
    const QSize s = m_add->sizeHint().expandedTo(QSize(150, 48));
    m_add->resize(s);
    m_add->move(width() - s.width() - 24, height() - s.height() - 20);
    m_add->raise();
}

void DisciplineManagementScreen::_msg(const QString &text, bool error)
{
    if (error)
        m_bar->showError(text);
    else
        m_bar->showSuccess(text, 2000);
}

QCoro::Task<void> DisciplineManagementScreen::loadTask()
{
    m_isLoading = true;
    rebuild();
    auto request = LatestRequest::guard(this, &m_loads, [ctx = &m_ctx] { return TeacherDiscipline::load(*ctx); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok())
        m_discipline = std::move(*r->value);
    else
        m_bar->show(MessageBar::Level::Info, QStringLiteral("Eroare: ") + r->failure);
    m_isLoading = false;
    rebuild();
}

void DisciplineManagementScreen::rebuild()
{
    while (QLayoutItem *it = m_list->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    if (m_isLoading) {
        m_pages->setCurrentIndex(0);
        return;
    }
    if (m_discipline.isEmpty()) {
        m_pages->setCurrentIndex(1);
        return;
    }
    for (int i = 0; i < m_discipline.size(); ++i)
        m_list->addWidget(card(m_discipline[i], i));
    // Room under the last card for the floating button.
    m_list->addSpacing(80);
    m_list->addStretch();
    m_pages->setCurrentIndex(2);
}

QWidget *DisciplineManagementScreen::card(const json::object &d, int index)
{
    const bool active = TeacherDiscipline::isActive(d);
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("disciplina_%1").arg(index));
    c->setProperty("active", active);
    c->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; border: 1px solid {divider}; }"))
                         .arg(c->objectName(), active ? AppTheme::css(QStringLiteral("{white}")) : AppTheme::css(QStringLiteral("{surfaceGrey}"))));
    auto *row = new QHBoxLayout(c);
    row->setContentsMargins(14, 10, 8, 10);
    row->setSpacing(14);

    auto *sw = new QCheckBox;
    sw->setObjectName(QStringLiteral("validSwitch"));
    sw->setChecked(active);
    sw->setCursor(Qt::PointingHandCursor);
    sw->setToolTip(active ? QStringLiteral("Apare la notare") : QStringLiteral("Nu apare la notare"));
    sw->setStyleSheet(AppTheme::css(QStringLiteral(
        "QCheckBox::indicator { width: 40px; height: 22px; border-radius: 11px; }"
        "QCheckBox::indicator:unchecked { background: {border}; border: 2px solid {border}; image: none; }"
        "QCheckBox::indicator:checked { background: {successBright}; border: 2px solid {successBright}; image: none; }")));
    auto *knob = new QLabel(sw);
    knob->setFixedSize(18, 18);
    knob->setStyleSheet(QStringLiteral("background: white; border-radius: 9px;"));
    knob->move(active ? 22 : 4, 4);
    knob->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(sw, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new QLabel(TeacherDiscipline::denumire(d));
    name->setObjectName(QStringLiteral("denumire"));
    name->setTextFormat(Qt::PlainText);
    QFont f = name->font();
    f.setPointSizeF(12.5);
    f.setWeight(QFont::DemiBold);
    f.setStrikeOut(!active);
    name->setFont(f);
    name->setStyleSheet(active ? AppTheme::css(QStringLiteral("color: {text}; border: none;"))
                               : AppTheme::css(QStringLiteral("color: {textHint}; border: none;")));
    auto *sub = new QLabel(active ? QStringLiteral("Apare la notare") : QStringLiteral("Nu apare la notare"));
    sub->setObjectName(QStringLiteral("stare"));
    sub->setStyleSheet(active ? AppTheme::css(QStringLiteral("color: {success}; border: none;"))
                              : AppTheme::css(QStringLiteral("color: {textHint}; border: none;")));
    texts->addWidget(name);
    texts->addWidget(sub);
    row->addLayout(texts, 1);

    auto *more = new QToolButton;
    more->setObjectName(QStringLiteral("disciplinaMenu"));
    more->setIcon(Icons::icon(QStringLiteral("more"), AppTheme::grey));
    more->setIconSize(QSize(22, 22));
    more->setAutoRaise(true);
    more->setToolTip(QStringLiteral("Opțiuni"));
    more->setPopupMode(QToolButton::InstantPopup);
    AppTheme::setRole(more, "moreButton");
    auto *menu = new QMenu(more);
    QAction *edit = menu->addAction(Icons::icon(QStringLiteral("pencil"), AppTheme::textBody),
                                    QStringLiteral("Editează"));
    edit->setObjectName(QStringLiteral("edit"));
    QAction *del = menu->addAction(Icons::icon(QStringLiteral("bin"), AppTheme::error),
                                   QStringLiteral("Șterge"));
    del->setObjectName(QStringLiteral("delete"));
    DesktopHabits::markDanger(menu, del);
    more->setMenu(menu);
    row->addWidget(more, 0, Qt::AlignVCenter);

    connect(sw, &QCheckBox::toggled, this, [this, sw, d, active] {
        // The switch follows the server: it shows the new state after the reload.
        const QSignalBlocker block(sw);
        sw->setChecked(active);
        _toggleValid(d);
    });
    connect(edit, &QAction::triggered, this, [this, d] { _editDisciplina(d); });
    connect(del, &QAction::triggered, this, [this, d] { _deleteDisciplina(d); });
    return c;
}

QCoro::Task<void> DisciplineManagementScreen::change(std::function<QCoro::Task<void>()> request, QString success,
                                                   QPointer<QDialog> from)
{
    auto guarded = LatestRequest::guard(this, nullptr, std::move(request));
    const auto r = co_await std::move(guarded);
    if (!r || !DialogSave::answer(from, m_bar, *r))
        co_return;
    _msg(success);
    _load();
    if (m_onChanged)
        m_onChanged();
}

QDialog *DisciplineManagementScreen::_addDisciplina()
{
    QPointer<DisciplineManagementScreen> self(this);
    return nameDialog(this, QStringLiteral("addDisciplinaDialog"), QStringLiteral("Adaugă disciplină"), QString(),
                      QStringLiteral("Denumire disciplină"), QString(), QStringLiteral("Adaugă"),
                      [self](QDialog *dialog, QString name) {
                          if (!self)
                              return;
                          self->change(
                              [ctx = &self->m_ctx, name]() -> QCoro::Task<void> {
                                  const auto api = Cadre::api(*ctx);
                                  if (!api)
                                      throw ApiException(QStringLiteral("Sesiune expirată."));
                                  co_await api->addDisciplina(name);
                              },
                              QStringLiteral("Disciplină adăugată"), dialog);
                      });
}

QDialog *DisciplineManagementScreen::_editDisciplina(json::object d)
{
    QPointer<DisciplineManagementScreen> self(this);
    const qint64 id = TeacherDiscipline::id(d);
    return nameDialog(this, QStringLiteral("editDisciplinaDialog"), QStringLiteral("Editează disciplină"),
                      QStringLiteral("Atenție! Schimbarea denumirii va afecta toate notele existente cu această "
                                     "disciplină."),
                      QStringLiteral("Denumire"), TeacherDiscipline::denumire(d), QStringLiteral("Salvează"),
                      [self, id](QDialog *dialog, QString name) {
                          if (!self)
                              return;
                          self->change(
                              [ctx = &self->m_ctx, id, name]() -> QCoro::Task<void> {
                                  const auto api = Cadre::api(*ctx);
                                  if (!api)
                                      throw ApiException(QStringLiteral("Sesiune expirată."));
                                  co_await api->updateDisciplina(id, name, std::nullopt);
                              },
                              QStringLiteral("Disciplină actualizată"), dialog);
                      });
}

void DisciplineManagementScreen::_toggleValid(json::object d)
{
    const bool wasActive = TeacherDiscipline::isActive(d);
    const qint64 id = TeacherDiscipline::id(d);
    const qint64 valid = wasActive ? 0 : 1;
    change(
        [ctx = &m_ctx, id, valid]() -> QCoro::Task<void> {
            const auto api = Cadre::api(*ctx);
            if (!api)
                throw ApiException(QStringLiteral("Sesiune expirată."));
            co_await api->updateDisciplina(id, std::nullopt, valid);
        },
        wasActive ? QStringLiteral("Disciplină dezactivată") : QStringLiteral("Disciplină activată"));
}

QDialog *DisciplineManagementScreen::_deleteDisciplina(json::object d)
{
    QPointer<DisciplineManagementScreen> self(this);
    const qint64 id = TeacherDiscipline::id(d);
    const QString text = QStringLiteral("Ștergeți \"") + TeacherDiscipline::denumire(d) +
                         QStringLiteral("\"?\n\nNu se poate șterge dacă are note în catalog.");
    return Dialogs::ask(this, QStringLiteral("deleteDisciplinaDialog"), QStringLiteral("Ștergere disciplină"), text,
                        QStringLiteral("Șterge"), true, [self, id] {
                            if (!self)
                                return;
                            self->change(
                                [ctx = &self->m_ctx, id]() -> QCoro::Task<void> {
                                    const auto api = Cadre::api(*ctx);
                                    if (!api)
                                        throw ApiException(QStringLiteral("Sesiune expirată."));
                                    co_await api->deleteDisciplina(id);
                                },
                                QStringLiteral("Disciplină ștearsă"));
                        });
}
