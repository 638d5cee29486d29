#pragma once

#include "recursos/competencias_empleado.h"
#include "ui/data/modelo_pivote.h"
#include "ui/forms/base_consulta.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeView;

namespace cardo {

class ConfigFiltroCursos;
class DmRecursos;
class EvaluacionMultiple;
class VelaClientDataSet;
class VelaFecha;
class VelaKeyLookup;
class VerHistorialMatrizCursos;

// A matrix of many employees as a pivot: positions and their employees as rows, competences or
// courses as columns, under the screen's own lookups and a row of combo filters (one per filter
// field of the rows). Nothing is edited here: add, modify and delete are refused.
class MatrizPivoteBase : public BaseConsulta
{
    Q_OBJECT
public:
    ~MatrizPivoteBase() override;

    QTreeView *vista() const { return m_vista; }
    ModeloPivote *modelo() const { return m_modelo.get(); }
    // The combo of a filter field (by its field name), or nullptr when it is not shown.
    QComboBox *comboFiltro(const QString &campo) const;
    // The selected cells of the pivot, in the view's order.
    QModelIndexList celdasSeleccionadas() const;
    // The export file's name without folder.
    virtual QString archivoExportacion() const = 0;
    // Writes the pivot, expanded, as an XLSX workbook to the file (atomically).
    void escribeXlsx(const QString &archivo) const;

protected:
    MatrizPivoteBase(DmRecursos &dm, const char *clase, const char *caption, int derecho, int ayuda,
                     ConfigPivote config, QWidget *parent);

    virtual VelaClientDataSet &matriz() const = 0;
    // The rows arrived or changed: the pivot reads them again.
    void muestraMatriz();
    QWidget *panelSuperior() const { return m_panel; }
    QMenu *menu() const { return m_menu; }
    // The org levels in use as filter fields of the config ("Nivel_1"... with their names).
    static void agregaNiveles(DmRecursos &dm, ConfigPivote &config);
    // A key lookup over a catalogue of the catalogs or tables module, or nullptr.
    VelaClientDataSet *catalogo(const QString &nombre) const;

    void exportar() override;
    bool noHayDatos() const override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    virtual QString textoNoBorrar() const = 0;

    DmRecursos &m_dm;

private:
    void armaFiltros();

    std::unique_ptr<ModeloPivote> m_modelo;
    QWidget *m_panel;
    QWidget *m_panelFiltros;
    QTreeView *m_vista;
    QMenu *m_menu;
    std::vector<QComboBox *> m_combos;
};

// "Matriz de Habilidades": whether each employee of a position or competence group holds each
// competence of the profile at the required level, red when not and green when so; the selected
// incomplete cells are evaluated at once in "Evaluación múltiple".
class MatrizHabilidades final : public MatrizPivoteBase
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 695;

    explicit MatrizHabilidades(DmRecursos &dm, QWidget *parent = nullptr);
    ~MatrizHabilidades() override;
    static QString clase() { return QStringLiteral("MatrizHabilidades"); }

    VelaKeyLookup *puesto() const { return m_puesto; }
    VelaKeyLookup *grupo() const { return m_grupo; }
    QPushButton *evaluar() const { return m_evaluar; }
    QPushButton *refrescar() const { return m_refrescar; }
    QString archivoExportacion() const override { return QStringLiteral("MatrizHabilidades.xlsx"); }
    // The evaluation of the selected incomplete cells (the menu entry; the button first refuses an
    // empty selection).
    void evaluarCompetencias();
    EvaluacionMultiple *dialogoEvaluacion() const { return m_evaluacion.get(); }

protected:
    VelaClientDataSet &matriz() const override;
    void conectaDatos() override;
    void refrescaDatos() override;
    QString textoNoBorrar() const override;

private:
    void llenaFiltros();

    VelaKeyLookup *m_puesto;
    VelaKeyLookup *m_grupo;
    QPushButton *m_evaluar;
    QPushButton *m_refrescar;
    std::unique_ptr<EvaluacionMultiple> m_evaluacion;
};

// "Plan de Cursos Programados": which programmed courses each employee took, each cell coloured by
// its status against the reference date and the warning days (taken, programmed, about to fall
// due, overdue) and, on request, showing the date programmed; up to four lookups of the kinds the
// user configured narrow the rows; a selected cell's course is recorded as taken, or its history
// consulted.
class MatrizCursos final : public MatrizPivoteBase
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 757;
    static constexpr int kDerechoHisCursos = 21;
    static constexpr int kMaxFiltros = 4;

    explicit MatrizCursos(DmRecursos &dm, QWidget *parent = nullptr);
    ~MatrizCursos() override;
    static QString clase() { return QStringLiteral("MatrizCursos"); }

    VelaKeyLookup *lookup(int i) const { return m_lookups[std::size_t(i)]; }
    QLabel *etiquetaLookup(int i) const { return m_etiquetas[std::size_t(i)]; }
    QCheckBox *opcionales() const { return m_opcionales; }
    QCheckBox *soloStps() const { return m_soloStps; }
    QCheckBox *mostrarFecha() const { return m_mostrarFecha; }
    QSpinBox *diasAviso() const { return m_dias; }
    VelaFecha *referencia() const { return m_referencia; }
    QPushButton *refrescar() const { return m_refrescar; }
    QPushButton *configurar() const { return m_configurar; }
    QPushButton *registrar() const { return m_registrar; }
    QPushButton *verHistorial() const { return m_verHistorial; }
    QString archivoExportacion() const override { return QStringLiteral("PlanCursos.xlsx"); }
    ConfigFiltroCursos *dialogoConfiguracion() const { return m_configuracion.get(); }

    // The status of a cell by the screen's reference date and days (EstatusCeldaCurso).
    int estatusCelda(double valor, bool deRenglon, int primerRegistro) const;
    void configuraFiltros();
    void registraCurso();
    void consultaHistorial();
    // The filter kinds of the setting, and the lookups set up from them.
    void preparaLookups();

protected:
    VelaClientDataSet &matriz() const override;
    void conectaDatos() override;
    void refrescaDatos() override;
    void desconectaDatos() override {}
    QString textoNoBorrar() const override;

private:
    struct Seleccion
    {
        bool usable = false;
        int estatus = 0;
        int empleado = 0;
        QString curso;
        QString nombreCurso;
        QPersistentModelIndex ultima;
    };
    // The remembered cell focused again (found by its codes when the pivot was laid out anew).
    void enfocaCelda(const Seleccion &s);
    void llenaFiltros();
    Seleccion leeSeleccion() const;
    // The checks both actions on a cell share (the right's bit, a selection of one valid cell),
    // then the action with that cell's employee active; the employee active before is restored
    // and the cell focused again in every case.
    void conCelda(int bit, const char *sinDerecho, const std::function<void(const Seleccion &)> &accion);
    void muestraHistorial(const Seleccion &s);
    void registraCursoDe(const Seleccion &s);
    void repinta();

    std::vector<VelaKeyLookup *> m_lookups;
    std::vector<QLabel *> m_etiquetas;
    std::vector<int> m_tiposLookup;
    QCheckBox *m_opcionales;
    QCheckBox *m_soloStps;
    QCheckBox *m_mostrarFecha;
    QSpinBox *m_dias;
    VelaFecha *m_referencia;
    QPushButton *m_refrescar;
    QPushButton *m_configurar;
    QPushButton *m_registrar;
    QPushButton *m_verHistorial;
    bool m_enlazada = false;
    std::unique_ptr<ConfigFiltroCursos> m_configuracion;
    std::unique_ptr<VerHistorialMatrizCursos> m_historial;
};

} // namespace cardo
