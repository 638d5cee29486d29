#pragma once

#include "ui/forms/base_edicion_renglon.h"

#include <initializer_list>
#include <utility>

class QGridLayout;
class QLabel;
class QToolButton;

namespace cardo {

class DmRecursos;
class EditorFlotante;
class MemoTabla;
class VelaFecha;

// What the savings and the loan dialogs share: the active employee in the header, the page
// "Cargos y Abonos" with the grid of the charges and credits (a date editor floating over
// "Fecha"), the refusal of that page while the type is blank, the keyboard path through the grid
// (Enter from column to column and then to the exit button, Esc back to the first column) and the
// formula builder of the record's formula. Totals, checks and the save are the data module's.
class EditCargosAbonos : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    EditCargosAbonos(DmRecursos &dm, const char *campoTipo, const char *campoFormula, const char *titulo,
                     const char *mensajeTipoVacio, QWidget *parent = nullptr);
    ~EditCargosAbonos() override;

    DmRecursos &dm() const { return m_dm; }
    QWidget *paginaCargos() const { return tabla(); }
    QWidget *paginaResumen() const { return datos(); }
    VelaFecha *editorFecha() const { return m_fecha; }
    EditorFlotante *flotanteFecha() const { return m_flotante; }
    MemoTabla *formula() const { return m_formula; }
    QToolButton *botonFormula() const { return m_botonFormula; }
    QLabel *modifico() const { return m_modifico; }
    // Where the record's own controls go, above the pages.
    QWidget *generales() const { return m_generales; }
    // The formula builder on the memo's text (the record put in edit first).
    void abreConstructorFormula();

protected:
    void escribirCambios() override;
    void cancelarCambios() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The record's type key, blank when none.
    QString tipo() const;
    // The record's formula memo and its builder button, placed by the descendant.
    MemoTabla *creaFormula(QWidget *padre);
    // The read-only "Modificó:" text, filled from the users lookup on each record change.
    QLabel *creaModifico(QWidget *padre);
    void muestraModifico();
    // A row of the sum of totals: its sign, its caption and its control.
    static void agregaTotal(QGridLayout *grid, const char *signo, const char *etiqueta, QWidget *control);
    // The detail grid shows these fields under these titles; the rest is hidden.
    void columnasCargos(std::initializer_list<std::pair<const char *, const char *>> columnas);
    // The users lookup of "Modificó" (when the module has the system's users).
    void conectaUsuarios();
    // The focus to the charges grid on its first editable column when that page is active.
    void enfocaCargos();
    void paginaCambio();
    // Enter on a column that is not the date's: the next editable column, the exit button after
    // the last one.
    void siguienteColumnaCargos();

private:
    DmRecursos &m_dm;
    QString m_campoTipo;
    QString m_campoFormula;
    QString m_titulo;
    QString m_mensajeTipoVacio;
    QWidget *m_generales;
    VelaFecha *m_fecha;
    EditorFlotante *m_flotante;
    MemoTabla *m_formula = nullptr;
    QToolButton *m_botonFormula = nullptr;
    QLabel *m_modifico = nullptr;
};

} // namespace cardo
