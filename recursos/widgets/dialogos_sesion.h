#pragma once

#include "foundation/vela_params.h"
#include "process/widgets/base_grid_select.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace cardo {

class DmRecursos;
class VelaDBKeyLookup;
class VelaKeyLookup;

// "Filtro Empleados": the range or list of employees, the condition and the formula that narrow
// the enrolment's candidate list.
class FiltroEmpleados final : public VelaDlgModal
{
    Q_OBJECT
public:
    // What the selection dialog keeps between two openings: the range kind (0 all, 2 range, 3
    // list) and the texts of both bounds.
    struct Rango
    {
        int tipo = 0;
        QString inicial;
        QString final_;
    };

    FiltroEmpleados(DmRecursos &dm, VelaParams &parametros, Rango &rango, QWidget *parent = nullptr);

    QRadioButton *todos() const { return m_todos; }
    QRadioButton *rango() const { return m_rango; }
    QRadioButton *lista() const { return m_lista; }
    QLineEdit *inicial() const { return m_inicial; }
    QLineEdit *final_() const { return m_final; }
    QLineEdit *listaEmpleados() const { return m_listaEmpleados; }
    VelaKeyLookup *condicion() const { return m_condicion; }
    QPlainTextEdit *filtro() const { return m_filtro; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void habilita();
    int tipo() const;
    void buscaEmpleadoEn(QLineEdit *edit, bool agrega);
    void guardaRango();

    DmRecursos &m_dm;
    VelaParams &m_parametros;
    Rango &m_guardado;
    QRadioButton *m_todos;
    QRadioButton *m_rango;
    QRadioButton *m_lista;
    QLineEdit *m_inicial;
    QLineEdit *m_final;
    QLineEdit *m_listaEmpleados;
    QPushButton *m_buscaInicial;
    QPushButton *m_buscaFinal;
    QPushButton *m_buscaLista;
    VelaKeyLookup *m_condicion;
    QPlainTextEdit *m_filtro;
};

// "Inscribir empleados a curso": the candidates the server offers for the group (programmed,
// failed or everybody, under the employee filter), from which the user excludes rows; OK hands
// the rest to the enrolment, optionally cut at the group's capacity.
class EmpInscribirGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    explicit EmpInscribirGridSelect(DmRecursos &dm, QWidget *parent = nullptr);

    QRadioButton *mostrar(int i) const { return m_mostrar[i]; }
    QPushButton *mostrarLista() const { return m_mostrarLista; }
    QCheckBox *limitarCupo() const { return m_limitar; }
    QPushButton *filtros() const { return m_filtros; }
    const VelaParams &parametros() const { return m_parametros; }
    // Asks the server for the list with the request as it stands.
    void muestraLista();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void habilitaOk();

    DmRecursos &m_dm;
    VelaParams m_parametros;
    VelaParams m_descripciones;
    FiltroEmpleados::Rango m_rango;
    QRadioButton *m_mostrar[3];
    QPushButton *m_mostrarLista;
    QCheckBox *m_limitar;
    QPushButton *m_filtros;
};

// "Inscripción": one enrolment row (status, dates, evaluations), posted into the enrolled list,
// which the enrolled grid saves.
class EditInscrito final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditInscrito(DmRecursos &dm, QWidget *parent = nullptr);
    ServiciosForma::Encabezado getValoresActivos() const override;

protected:
    void conectaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool checkDerechos(BitDerecho) const override { return true; }
    void escribirCambios() override;

private:
    DmRecursos &m_dm;
};

// "Clasificación": the classification, shift, position, levels, evaluation and hours of one
// approved row, posted into the approved list.
class EditAprobado final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditAprobado(DmRecursos &dm, QWidget *parent = nullptr);
    ServiciosForma::Encabezado getValoresActivos() const override;

protected:
    void conectaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool checkDerechos(BitDerecho) const override { return true; }
    void escribirCambios() override;

private:
    DmRecursos &m_dm;
    std::vector<std::pair<const char *, VelaDBKeyLookup *>> m_lookups;
};

// "Lista de aprobados": the attendance and evaluation conditions under which the enrolled
// employees are proposed as approved.
class CurDlgAsis final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit CurDlgAsis(QWidget *parent = nullptr);

    VelaParams &parametros() { return m_parametros; }
    QCheckBox *validarAsistencia() const { return m_validarAsis; }
    QRadioButton *perfecta() const { return m_perfecta; }
    QRadioButton *minima() const { return m_minima; }
    QSpinBox *sesiones() const { return m_sesiones; }
    QCheckBox *validarEvaluaciones() const { return m_validarEval; }
    QDoubleSpinBox *evaluacion(int i) const { return m_eval[i]; }

    void accept() override;

private:
    void habilita();

    VelaParams m_parametros;
    QCheckBox *m_validarAsis;
    QRadioButton *m_perfecta;
    QRadioButton *m_minima;
    QSpinBox *m_sesiones;
    QCheckBox *m_validarEval;
    QDoubleSpinBox *m_eval[4];
};

} // namespace cardo
