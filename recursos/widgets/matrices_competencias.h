#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <optional>

class QCheckBox;
class QPushButton;

namespace cardo {

class DmRecursos;
class VelaClientDataSet;
class VelaFecha;
class VelaKeyLookup;

// The two matrices of many employees, each a read-only grid under a panel of filters: the filters
// are put into the module's parameter list and the matrix is read again with "Filtrar" (and on
// every connection). Neither matrix is edited here: add, modify and delete say so.
class MatrizEmpleadosBase : public BaseGridLectura
{
    Q_OBJECT
public:
    QPushButton *filtrar() const { return m_filtrar; }

protected:
    MatrizEmpleadosBase(DmRecursos &dm, const char *clase, const char *caption, int derecho, int ayuda,
                        QWidget *parent);
    // The matrix's data set, its columns (field and caption) and the filters into the module.
    virtual VelaClientDataSet &matriz() const = 0;
    virtual std::vector<std::pair<const char *, const char *>> columnas() const = 0;
    virtual void llenaFiltros() = 0;

    // A key lookup over a catalogue, its caption before it in the filter panel.
    VelaKeyLookup *agregaLlave(const char *nombre, const QString &etiqueta, const char *catalogo);
    QWidget *panelFiltros() const { return m_panel; }
    void agregaAlPanel(QWidget *control);

    void conectaDatos() override;
    void refrescaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

    DmRecursos &m_dm;

private:
    void enlaza();
    void aplicaFiltros();

    QWidget *m_panel;
    QPushButton *m_filtrar;
    std::vector<std::pair<VelaKeyLookup *, const char *>> m_llaves;
    bool m_sumatoria = false;
};

// "Matriz de Habilidades": what the competency groups of each active employee's position require
// of each competency beside the level the employee holds, filtered by position and group.
class MatrizHabilidades final : public MatrizEmpleadosBase
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 695;

    explicit MatrizHabilidades(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("MatrizHabilidades"); }

    VelaKeyLookup *puesto() const { return m_puesto; }
    VelaKeyLookup *grupo() const { return m_grupo; }
    // Whether the pair of a row holds the level required (nothing outside the rows).
    std::optional<bool> completa(int renglon) const;
    // The evaluation of the selected incomplete pairs in the multiple evaluation dialog.
    void evaluarCompetencias(bool desdeBoton);

protected:
    VelaClientDataSet &matriz() const override;
    std::vector<std::pair<const char *, const char *>> columnas() const override;
    void llenaFiltros() override;

private:
    VelaKeyLookup *m_puesto;
    VelaKeyLookup *m_grupo;
};

// "Plan de Cursos Programados": the courses of the training matrix of each active employee's
// position, when each falls due and when it was last taken; filtered by position, course, optional
// courses, the courses reported to the labour ministry and a date by which they fall due.
class MatrizCursos final : public MatrizEmpleadosBase
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 757;

    explicit MatrizCursos(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("MatrizCursos"); }

    VelaKeyLookup *puesto() const { return m_puesto; }
    VelaKeyLookup *curso() const { return m_curso; }
    QCheckBox *opcionales() const { return m_opcionales; }
    QCheckBox *soloStps() const { return m_soloStps; }
    QCheckBox *conReferencia() const { return m_conReferencia; }
    VelaFecha *referencia() const { return m_referencia; }

protected:
    VelaClientDataSet &matriz() const override;
    std::vector<std::pair<const char *, const char *>> columnas() const override;
    void llenaFiltros() override;

private:
    VelaKeyLookup *m_puesto;
    VelaKeyLookup *m_curso;
    QCheckBox *m_opcionales;
    QCheckBox *m_soloStps;
    QCheckBox *m_conReferencia;
    VelaFecha *m_referencia;
};

} // namespace cardo
