#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_asistencia.h"
#include "ui/forms/base_grid_edicion.h"

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;

namespace cardo {

class DmAsistencia;
class EditorFlotante;
class Field;
class VelaFecha;
class VelaKeyCombo;
class VelaKeyLookup;
struct AutorizacionRepetida;

// "Autorizaciones de Extras y Permisos": the authorizations of every employee on the attendance
// date. Its date field changes the session's attendance date; "Modificar Todas" opens the edit
// grid. With approval on, an approved row is deleted only by a user who may approve.
class AsisAutorizaciones final : public BaseAsisConsulta
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20221;
    AsisAutorizaciones(DmAsistencia &dm, PuertaTarjeta puerta, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("Autorizaciones"); }
    QPushButton *modificarTodas() const { return m_modificarTodas; }
    VelaFecha *fecha() const { return m_fecha; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    DmAsistencia &m_dm;
    QPushButton *m_modificarTodas;
    VelaFecha *m_fecha;
};

// The edit grid of the attendance date's authorizations, with the conflict operation "Si ya
// existen :" that the save sends. Without the approval right (approval on) only "Reportar Error"
// and "Dejar Anteriores" are offered and the approved hours are read-only.
//
// The date is typed in an editor that floats over the focused date cell; on the kind column a letter
// of the kinds sets the kind and moves on to the motive; the search (Ctrl+F) looks for the employee,
// the kind or the motive of the column it is on.
class GridAutorizaciones final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit GridAutorizaciones(DmAsistencia &dm, QWidget *parent = nullptr);
    QComboBox *operacion() const { return m_operacion; }
    VelaFecha *editorFecha() const { return m_editorFecha; }
    bool cierraAlCancelar() const override;
    void buscar() override;
    // The kind chooser of the search; unset: "Tipo de Autorizaciones".
    std::function<int(int tipo)> escogeTipo;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Field *campoActual() const;
    // Writes the field of the current row when it changes, putting the row in edit first.
    void ponCampo(Field &campo, const OleVariant &valor);
    void vaAColumna(const char *campo);

    DmAsistencia &m_dm;
    QComboBox *m_operacion;
    VelaFecha *m_editorFecha;
    EditorFlotante *m_flotante;
};

// "Tipo de Autorizaciones": the eight authorization kinds, each with the letter that picks it
// (either case); Enter or a double click takes the selected one, Esc cancels.
class TipoAutoriza final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit TipoAutoriza(int tipo, QWidget *parent = nullptr);
    QListWidget *lista() const { return m_lista; }
    // The kind selected (5 to 12).
    int tipo() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QListWidget *m_lista;
};

// The kind of an authorization letter (X Y E S Q R P B, either case); 0 for any other character.
int tipoAutorizacionDeLetra(QChar letra);
// The kind chosen in "Tipo de Autorizaciones" starting at tipo; tipo itself when cancelled.
int escogeTipoAutorizacion(int tipo);

// "Autorizaciones Por Aprobar": the approved hours of one date's authorizations, filtered by kind,
// supervisor and state, with the two mass actions. Read-only without the approval right; the date
// cannot change while approvals are pending.
class GridAutorizacionesXAprobar final : public BaseGridEdicion
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20223;
    explicit GridAutorizacionesXAprobar(DmAsistencia &dm, QWidget *parent = nullptr);
    QComboBox *tipo() const { return m_tipo; }
    QComboBox *estado() const { return m_estado; }
    VelaKeyLookup *supervisor() const { return m_supervisor; }
    QLabel *supervisorLbl() const { return m_supervisorLbl; }
    VelaFecha *fecha() const { return m_fecha; }
    QPushButton *aprobarTodas() const { return m_aprobarTodas; }
    QPushButton *desaprobarTodas() const { return m_desaprobarTodas; }
    // The filter text of the three filters.
    QString filtro() const;
    bool puedeAgregar() const override { return false; }
    bool puedeBorrar() const override { return false; }
    bool puedeModificar() const override;

protected:
    void conectaDatos() override;
    void habilitaControles() override;

private:
    // The name of the supervisors' level (setting 120), shown as the filter's label and the column's title.
    QString nombreNivelSupervisores() const;
    void aplicaFiltro();
    void masiva(bool aprobar);
    void cambiaFecha();

    DmAsistencia &m_dm;
    QComboBox *m_tipo;
    QComboBox *m_estado;
    VelaKeyLookup *m_supervisor;
    QLabel *m_supervisorLbl;
    VelaFecha *m_fecha;
    QPushButton *m_aprobarTodas;
    QPushButton *m_desaprobarTodas;
};

// "Horario Temporal": the range dialog of the active employee's temporary schedules.
class HorarioTempRango final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 20222;
    HorarioTempRango(DmAsistencia &dm, DateTime inicial, DateTime final, QWidget *parent = nullptr);
    VelaFecha *inicial() const { return m_inicial; }
    VelaFecha * final() const { return m_final; }
    void accept() override;

private:
    DmAsistencia &m_dm;
    VelaFecha *m_inicial;
    VelaFecha *m_final;
};

// "Horario Temporal": one row per date of the range, where the schedule and the kind of day change.
//
// The kind of day is chosen in a list that floats over the focused "Día" cell (a letter typed there
// picks it; Enter goes on to the next row); the search (Ctrl+F) on the schedule column looks for a
// schedule.
class GridHorarioTemp final : public BaseGridEdicion
{
    Q_OBJECT
public:
    explicit GridHorarioTemp(DmAsistencia &dm, QWidget *parent = nullptr);
    bool puedeAgregar() const override { return false; }
    bool puedeBorrar() const override { return false; }
    VelaKeyCombo *listaDia() const { return m_listaDia; }
    void buscar() override;

protected:
    void conectaDatos() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DmAsistencia &m_dm;
    VelaKeyCombo *m_listaDia;
    EditorFlotante *m_flotante;
};

// "Advertencia": what to do with an authorization that repeats a stored one; 1 keep the stored one
// (also on closing), 2 add, 3 replace. Adding and replacing need the approval right when approval
// is on.
class AutorizacionRepetidaDlg final : public QDialog
{
    Q_OBJECT
public:
    AutorizacionRepetidaDlg(const AutorizacionRepetida &repetida, bool aprobacion, bool puedeAprobar,
                            QWidget *parent = nullptr);
    int respuesta() const { return m_respuesta; }
    QPushButton *dejar() const { return m_dejar; }
    QPushButton *sumar() const { return m_sumar; }
    QPushButton *sustituir() const { return m_sustituir; }

private:
    int m_respuesta = 1;
    QPushButton *m_dejar;
    QPushButton *m_sumar;
    QPushButton *m_sustituir;
};

// Installs the screens' dialogs of the authorizations and temporary schedules in the module.
void instalaDialogosAutorizaciones(DmAsistencia &dm);

} // namespace cardo
