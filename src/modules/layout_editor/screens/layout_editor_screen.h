#pragma once
// The form-layout editor: where each data field is printed on a blank side.
// One engine over the family table serves the diploma, the professional
// certificate and (one subtype at a time) the competence certificates; the
// three screens differ only by the family description. The layout comes
// from the server on every opening and side change; nothing reaches the
// server until "Salvează", and a side whose layout could not be read cannot
// be saved (it would replace the stored layout with an empty one).
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "documents/overprint/overprint.h"
#include "documents/overprint/overprint_preview.h"
#include "ui/unsaved_changes.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class AppContext;
class ApiService;
class LayoutCanvas;
class MessageBar;
class QCheckBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class Spinner;

struct LayoutEditorFamily {
    Overprint::Familie familie = Overprint::Familie::diplome;
    QString subtip; // competence certificates only
    QString titlu;
    QString help;
    QString wrapTooltip; // "" for none
    QString resetText;
    OverprintPreview::Reguli reguli = OverprintPreview::Reguli::diplome;
    std::function<QCoro::Task<json::object>(ApiService &, int side)> get;
    std::function<QCoro::Task<void>(ApiService &, int side, json::array campuri)> save;
    std::function<QCoro::Task<void>(ApiService &, int side)> reset;

    bool twoSided() const { return Overprint::sides(familie) == 2; }
};

namespace LayoutEditorFamilies {
LayoutEditorFamily diplome();
LayoutEditorFamily atestat();
LayoutEditorFamily certLing(const QString &subtip);
} // namespace LayoutEditorFamilies

class LayoutEditorScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    LayoutEditorScreen(AppContext &ctx, LayoutEditorFamily family, json::object record, QWidget *parent = nullptr);
    ~LayoutEditorScreen() override;

    // The placements differ from the side's layout as read or last saved.
    bool hasUnsavedChanges() const override;

    // --- state, for the screen's tests ---
    const LayoutEditorFamily &family() const { return m_family; }
    int side() const { return m_side; }
    bool grid() const { return m_grid; }
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    std::optional<QString> loadError() const { return m_loadError; }
    const QList<Overprint::TipCamp> &tipuri() const { return m_tipuri; }
    QList<Overprint::InstantaCamp> &campuri() { return m_campuri; }
    int selection() const { return m_sel; }
    QString filter() const { return m_filter; }
    LayoutCanvas *canvas() const { return m_canvas; }
    MessageBar *bar() const { return m_bar; }

    QCoro::Task<void> _load();
    QCoro::Task<void> _salveaza();
    QCoro::Task<void> _reset();
    void _adauga(const Overprint::TipCamp &t);
    void _sterge(int i);
    void _select(int i);
    void _nudge(double sx, double sy);
    QDialog *_arataValoare(const QString &camp, const QString &eticheta);
    QString _valoareCurenta(const QString &camp) const;
    void setSide(int side);
    void toggleGrid();
    void setFilter(const QString &text);

private:
    QWidget *_panou();
    QWidget *_stil();
    QWidget *_nb(const QString &icon, const QString &name, double sx, double sy);
    void rebuildChips();
    void refresh();
    void refreshStyle();
    QString imagePath() const;

    AppContext &m_ctx;
    LayoutEditorFamily m_family;
    json::object m_record;
    int m_side = 1;
    bool m_grid = true;
    bool m_loading = true;
    bool m_saving = false;
    // Set once the current side's layout has been read; a save needs it.
    bool m_loaded = false;
    json::array m_stored;
    std::optional<QString> m_loadError;
    QList<Overprint::TipCamp> m_tipuri;
    QList<Overprint::InstantaCamp> m_campuri;
    int m_sel = -1;
    QString m_filter;
    RequestGeneration m_loads;

    MessageBar *m_bar = nullptr;
    QToolButton *m_gridButton = nullptr;
    QList<QToolButton *> m_sideButtons;
    QStackedWidget *m_body = nullptr;
    QLabel *m_errorText = nullptr;
    LayoutCanvas *m_canvas = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_chips = nullptr;
    QLabel *m_counter = nullptr;
    QWidget *m_style = nullptr;
    QLabel *m_styleTitle = nullptr;
    QSlider *m_size = nullptr;
    QLabel *m_sizeText = nullptr;
    QWidget *m_maxwRow = nullptr;
    QSlider *m_maxw = nullptr;
    QLabel *m_maxwText = nullptr;
    QWidget *m_pitchRow = nullptr;
    QSlider *m_pitch = nullptr;
    QLabel *m_pitchText = nullptr;
    QPushButton *m_bold = nullptr;
    QPushButton *m_italic = nullptr;
    QPushButton *m_wrap = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_save = nullptr;
    Spinner *m_saveRing = nullptr;
};

class DiplomeLayoutEditorScreen : public LayoutEditorScreen {
    Q_OBJECT
public:
    DiplomeLayoutEditorScreen(AppContext &ctx, json::object record, QWidget *parent = nullptr);
};

class AtestatLayoutEditorScreen : public LayoutEditorScreen {
    Q_OBJECT
public:
    AtestatLayoutEditorScreen(AppContext &ctx, json::object record, QWidget *parent = nullptr);
};

class CertLingvisticLayoutEditorScreen : public LayoutEditorScreen {
    Q_OBJECT
public:
    CertLingvisticLayoutEditorScreen(AppContext &ctx, const QString &subtip, json::object record, QWidget *parent = nullptr);
};
