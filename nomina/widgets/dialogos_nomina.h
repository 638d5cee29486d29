#pragma once

#include "nomina/dm_nomina.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_asistencia.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace cardo {

// The question of a payroll deletion ("Advertencia"): the period's text and what to delete, the
// employees' records (bnInit) or the period's definition (bnBorrar); closing it cancels.
class BorraNominaActiva final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit BorraNominaActiva(QWidget *parent = nullptr);
    BorraNominaRespuesta pregunta(const QString &mensaje);

private:
    QLabel *m_mensaje;
    QRadioButton *m_registros;
    QRadioButton *m_definicion;
};

// A row that the server already holds: the stored and the new value, and what to do with the new
// one: keep the stored row ("Dejar &Anterior", the default), replace it or add to it. The amounts'
// version names the concept and reference and may refuse summing; the day/hour version names the
// motive.
class FilaRepetidaDialogo final : public VelaDlgModal
{
    Q_OBJECT
public:
    enum class Tipo { Monto, Falta };
    explicit FilaRepetidaDialogo(Tipo tipo, QWidget *parent = nullptr);
    OperacionConflicto pregunta(const FilaRepetida &fila);

private:
    Tipo m_tipo;
    QLabel *m_empleado;
    QLabel *m_concepto;
    QLabel *m_referencia;
    QLabel *m_anterior;
    QLabel *m_nuevo;
    QLabel *m_aviso;
    QPushButton *m_anteriorBtn;
    QPushButton *m_sustituir;
    QPushButton *m_sumar;
    OperacionConflicto m_respuesta = OperacionConflicto::ocIgnorar;
};

// Installs the module's dialogs and edit forms in its context (one of each kept for its life). The
// pre-payroll day dialog passes the card gate given.
void instalaDialogosNomina(DmNomina &dm, PuertaTarjeta puertaTarjeta = {});
// Frees the kept dialogs, the period grids' too.
void liberaDialogosNomina();

} // namespace cardo
