// The pick dialogs of the library.
#include "modules/biblioteca/screens/biblio_pick.h"

#include "core/debounce_timer.h"
#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/biblioteca/biblio_circulatie.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/list_keys.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

BiblioPickDialog::BiblioPickDialog(QWidget *parent, const QString &objectName, const QString &title,
                                   const QString &hint, Search searchFn, Label label)
    : QDialog(parent)
    , m_search(std::move(searchFn))
    , m_label(std::move(label))
    , m_timer(std::make_unique<DebounceTimer>(350))
{
    setObjectName(objectName);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(this, 520);
    auto *l = Layouts::vbox(this, {20, 18, 20, 14});
    l->addWidget(Dialogs::title(QString(), QColor(), title));
    QPushButton *go = nullptr;
    m_field = Biblio::searchRow(l, QStringLiteral("bibPick"), hint, &go);
    m_body = new QStackedWidget;
    auto *busy = new QWidget;
    auto *bl = new QVBoxLayout(busy);
    bl->addWidget(new Spinner(28), 0, Qt::AlignCenter);
    m_body->addWidget(busy);
    m_body->addWidget(Biblio::greyText(QStringLiteral("Caută și alege din listă."), QStringLiteral("bibPickGol")));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("bibPickList"));
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideRight);
    m_body->addWidget(m_list);
    m_body->setMinimumHeight(320);
    l->addWidget(m_body, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("bibPickRenunta"));
    AppTheme::setRole(no, "text");
    buttons->addWidget(no);
    l->addLayout(buttons);
    resize(560, 520);
    m_body->setCurrentIndex(1);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_timer->cancel();
        if (t.trimmed().isEmpty()) {
            m_searches.invalidate();
            m_searching = false;
            m_results.clear();
            show();
            return;
        }
        m_timer->start([this] { search(); });
    });
    // Enter and the arrow ask at once, an empty text without a query.
    connect(go, &QPushButton::clicked, this, [this] { search(); });
    // Down + Enter from the field picks, as a double-click does.
    ListKeys::steer(m_field, m_list);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *it) { choose(m_list->row(it)); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { choose(m_list->row(it)); });
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] { m_timer->cancel(); });
    m_field->setFocus();
}

BiblioPickDialog::~BiblioPickDialog() = default;

void BiblioPickDialog::choose(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    m_chosen = m_results.at(row);
    accept();
}

void BiblioPickDialog::search()
{
    m_timer->cancel();
    m_searching = true;
    show();
    const QString q = m_field->text().trimmed();
    auto s = m_search;
    auto request = Biblio::request(this, &m_searches, [s, q] { return s(q); });
    QCoro::connect(std::move(request), this, [this](auto r) {
        if (!r)
            return;
        // A failure lists nothing, without a message.
        m_results = r->ok() ? jr::objects(*r->value) : QList<json::object>();
        m_searching = false;
        show();
    });
}

void BiblioPickDialog::show()
{
    m_list->clear();
    for (const json::object &o : m_results)
        m_list->addItem(m_label(o));
    m_body->setCurrentIndex(m_searching ? 0 : m_results.isEmpty() ? 1 : 2);
}

namespace Biblio {

namespace {
QCoro::Task<std::optional<json::object>> runPick(BiblioPickDialog *d)
{
    QPointer<BiblioPickDialog> p(d);
    // The choice is kept as the dialog closes; the dialog is gone afterwards.
    auto chosen = std::make_shared<std::optional<json::object>>();
    QObject::connect(d, &QDialog::accepted, d, [d, chosen] { *chosen = d->chosen(); });
    auto wait = awaitDialog(d);
    co_await std::move(wait);
    co_return *chosen;
}
} // namespace

QCoro::Task<std::optional<json::object>> pickClient(AppContext &ctx, QWidget *parent)
{
    auto *d = new BiblioPickDialog(
        parent, QStringLiteral("bibPickClient"), QStringLiteral("Alege cititorul"), QStringLiteral("Nume sau CNP…"),
        [&api = ctx.api()](QString q) { return Biblioteca::Api(api).clienti(q); },
        [](const json::object &o) { return clientEticheta(o); });
    auto run = runPick(d);
    std::optional<json::object> r = co_await std::move(run);
    co_return r;
}

QCoro::Task<std::optional<json::object>> pickTitlu(AppContext &ctx, QWidget *parent)
{
    auto *d = new BiblioPickDialog(
        parent, QStringLiteral("bibPickTitlu"), QStringLiteral("Alege titlul"), QStringLiteral("Titlu, autor, ISBN…"),
        [&api = ctx.api()](QString q) { return Biblioteca::Api(api).titluri(q); },
        [](const json::object &o) { return titluEticheta(o); });
    auto run = runPick(d);
    std::optional<json::object> r = co_await std::move(run);
    co_return r;
}

QCoro::Task<std::optional<json::object>> alegeCopie(QWidget *parent, QList<json::object> copii, QString titlu)
{
    QDialog *d = makeDialog(parent, QStringLiteral("bibAlegeCopie"), QStringLiteral("Copii disponibile — ") + titlu, 440);
    auto *l = static_cast<QVBoxLayout *>(d->layout());
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("bibAlegeCopieList"));
    for (const json::object &c : copii) {
        QString t = QStringLiteral("Inv. ") + (text(c, "inventar").isEmpty() ? QStringLiteral("—") : text(c, "inventar"));
        const QString cod = text(c, "cod_bare");
        if (!cod.isEmpty())
            t += QStringLiteral("\ncod ") + cod;
        const QString titluCopie = text(c, "titlu");
        if (!titluCopie.isEmpty())
            t += QStringLiteral("  ·  ") + titluCopie;
        auto *item = new QListWidgetItem(Icons::icon(QStringLiteral("bibBarcode"), AppTheme::slate, 20), t);
        list->addItem(item);
    }
    l->addWidget(list, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("bibAlegeCopieRenunta"));
    AppTheme::setRole(no, "text");
    row->addWidget(no);
    l->addLayout(row);
    d->resize(460, 360);
    auto chosen = std::make_shared<int>(-1);
    QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
    auto pick = [d, list, chosen](QListWidgetItem *it) {
        *chosen = list->row(it);
        d->accept();
    };
    QObject::connect(list, &QListWidget::itemClicked, d, pick);
    QObject::connect(list, &QListWidget::itemActivated, d, pick);
    list->setFocus();
    auto wait = awaitDialog(d);
    co_await std::move(wait);
    if (*chosen < 0 || *chosen >= copii.size())
        co_return std::nullopt;
    co_return copii.at(*chosen);
}

} // namespace Biblio
