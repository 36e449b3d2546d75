#pragma once
// The CAP III descriptor-grid editor: the school's own texts of the grid
// that page 2 of a competence certificate's supplement prints (title,
// column titles, one row per level with its descriptors). Only texts
// change; the grid's shape is the server's. A subtype without a grid keeps
// the official picture and shows why instead of a form.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "ui/unsaved_changes.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class Spinner;

class CertLingvisticCap3EditorScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    explicit CertLingvisticCap3EditorScreen(AppContext &ctx, QString subtip, QWidget *parent = nullptr);
    QString subtip() const { return m_subtip; }
    bool hasUnsavedChanges() const override { return m_s.stored && grila() != *m_s.stored; }

    // The grid as it would be sent now: every text trimmed.
    json::object grila() const;

    static inline const QString textFaraGrila = QStringLiteral("Pentru acest subtip CAP III nu e editabil (rămâne imaginea oficială).");
    static inline const QString textSalvat = QStringLiteral("CAP III salvat pentru această unitate.");

private:
    struct Rand {
        QLineEdit *nivel = nullptr;
        QList<QPlainTextEdit *> celule;
        QList<QLabel *> etichete;
    };
    // The screen's state.
    struct _S {
        bool loading = true;
        bool saving = false;
        std::optional<QString> error;
        QLineEdit *title = nullptr;
        QList<QLineEdit *> columns;
        QList<Rand> rows;
        // The grid as read or last saved.
        std::optional<json::object> stored;
    };

    QCoro::Task<void> _load();
    QCoro::Task<void> _salveaza();
    void buildForm(const json::object &g);
    void refresh();
    void relabelCells();

    AppContext &m_ctx;
    QString m_subtip;
    _S m_s;
    RequestGeneration m_loads;
    MessageBar *m_bar;
    QStackedWidget *m_body;
    QLabel *m_errorLabel;
    QWidget *m_form = nullptr;
    QVBoxLayout *m_formHost;
    QToolButton *m_save;
    Spinner *m_saveSpinner;
};
