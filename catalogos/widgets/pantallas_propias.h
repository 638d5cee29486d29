#pragma once

#include "ui/tablas/pantalla_tabla.h"

class QPushButton;
class QToolButton;

namespace cardo {

// A panel of buttons above a screen's grid, laid out in a row.
QWidget *panelSuperior(QWidget *parent, const char *nombre);

class DmCatalogos;
class VelaKeyCombo;
class VelaKeyLookup;

// The catalogue screens with actions of their own, on the kit's table screen.

// Positions: "Percepciones Fijas" and "Herramientas" open the current position's fixed
// perceptions and tools; both enabled on showing exactly with the modify right of positions.
class PantallaPuestos final : public PantallaTabla
{
    Q_OBJECT
public:
    PantallaPuestos(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent = nullptr);
    QPushButton *percepcionesFijas() const { return m_percepciones; }
    QPushButton *herramientas() const { return m_herramientas; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    DmCatalogos &m_dm;
    QPushButton *m_percepciones;
    QPushButton *m_herramientas;
};

// The holidays, general ("!!!") or of the shift chosen in the screen's lookup. Both screens show
// the module's one holiday data set: each names its own list before it reads, and reads its list
// again before add, modify and delete whenever the data set holds another one, so that a holiday
// is stored under the list the screen shows.
class PantallaFestivos final : public PantallaTabla
{
    Q_OBJECT
public:
    PantallaFestivos(DmCatalogos &dm, ConfigPantallaTabla config, bool porTurno, QWidget *parent = nullptr);
    // The shift lookup of the per-shift screen; nullptr on the general one.
    VelaKeyLookup *turno() const { return m_turno; }
    // The list this screen shows: "!!!" or the lookup's shift.
    QString lista() const;

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void desconectaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;

private:
    // Reads the screen's list when the data set holds another one (or always).
    void leeLista(bool siempre);

    DmCatalogos &m_dm;
    VelaKeyLookup *m_turno = nullptr;
};

// The loan rules in their priority order, moved one place up or down through the server.
class PantallaReglasPrestamo final : public PantallaTabla
{
    Q_OBJECT
public:
    PantallaReglasPrestamo(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent = nullptr);
    QToolButton *subeOrden() const { return m_sube; }
    QToolButton *bajaOrden() const { return m_baja; }

private:
    void habilita();
    void mueve(bool sube);

    DmCatalogos &m_dm;
    QToolButton *m_sube;
    QToolButton *m_baja;
};

// The payroll concepts of each costing group and criterion: a filter by group and/or criterion
// and the bulk add of concepts to the filter's pair.
class PantallaCosteoConceptos final : public PantallaTabla
{
    Q_OBJECT
public:
    PantallaCosteoConceptos(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent = nullptr);
    VelaKeyLookup *grupo() const { return m_grupo; }
    VelaKeyLookup *criterio() const { return m_criterio; }
    QPushButton *filtrar() const { return m_filtrar; }
    QPushButton *agregarConceptos() const { return m_agregarConceptos; }
    // Reads the rows again and filters them by the lookups' group and criterion.
    void filtra();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void modificar() override;

private:
    DmCatalogos &m_dm;
    VelaKeyLookup *m_grupo;
    VelaKeyLookup *m_criterio;
    QPushButton *m_filtrar;
    QPushButton *m_agregarConceptos;
};

// The payroll periods of the default year for the type chosen above the grid (the types that the
// user's confidentiality allows), with "Calcular Días": the server gives the periods of that
// type their days from their dates, and the grid is read again.
class PantallaPeriodos final : public PantallaTabla
{
    Q_OBJECT
public:
    static constexpr int kGlobalTipoFonacot = 211;

    PantallaPeriodos(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent = nullptr);
    ~PantallaPeriodos() override;
    VelaKeyCombo *tipo() const { return m_tipo; }
    QPushButton *calculaDias() const { return m_calculaDias; }
    void recalculaDias();

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    void cambiaTipo();

    DmCatalogos &m_dm;
    VelaKeyCombo *m_tipo;
    QPushButton *m_calculaDias;
};

} // namespace cardo
