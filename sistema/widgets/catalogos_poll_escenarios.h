#pragma once

#include "ui/forms/base_edicion_renglon.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/pantalla_tabla.h"

#include <QString>

namespace cardo {

class DmSistema;
class VelaKeyLookup;

// The pending clock punches (POLL) and the test scenarios of the system module: a read-only grid
// screen each and its edit dialog, over the module's data sets; the test cases' screen filtered by
// a scenario, and the dialog of a case's event.
ConfigPantallaTabla configPantallaPoll(DmSistema &dm);
ConfigEdicionTabla configEditPoll(DmSistema &dm);
ConfigPantallaTabla configPantallaEscenarios(DmSistema &dm);
ConfigEdicionTabla configEditEscenario(DmSistema &dm);

// The filter of the cases of one scenario, its code quoted as a text of the filter grammar.
QString filtroCasosEscenario(const QString &escenario);

// "Casos de prueba": the cases of the scenario chosen in "Escenario:"; a case is added or
// modified only once a scenario is chosen.
class SistCasosPrueba final : public PantallaTabla
{
    Q_OBJECT
public:
    explicit SistCasosPrueba(DmSistema &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("SistCasosPrueba"); }
    VelaKeyLookup *escenario() const { return m_escenario; }

protected:
    void conectaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    void filtra();

    DmSistema &m_dm;
    VelaKeyLookup *m_escenario = nullptr;
};

// "Caso de Prueba": the case's scenario, description, employee and comments over the grid of its
// events, which are added, modified and deleted through the event's dialog once the case is saved.
class SistEditCasosPrueba final : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    explicit SistEditCasosPrueba(DmSistema &dm, QWidget *parent = nullptr);
    ~SistEditCasosPrueba() override;
    VelaKeyLookup *escenario() const { return m_escenario; }
    QWidget *descripcion() const { return m_descripcion; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void agregaEvento();
    void modificaEvento();
    void borraEvento();
    bool hayEventos();

    DmSistema &m_dm;
    std::vector<QWidget *> m_controles;
    VelaKeyLookup *m_escenario = nullptr;
    QWidget *m_descripcion = nullptr;
};

// The event dialog of a case: the groups the event's type takes enabled, the type's defaults set
// when the user changes it, the start day checked against the end.
ConfigEdicionTabla configEditEventoPrueba(DmSistema &dm,
                                          std::function<VelaLookupDataSet *(const QString &)> lookups);

// Opens the edit dialog of the class ("SistEditPoll", "SistEditEscenarioPrueba",
// "SistEditCasosPrueba", "SistEditEventoPrueba"), made on its first use and kept; false when the
// class is none of these. The event's lookups (incidences, dismissal reasons) come from lookups.
bool abreEdicionPollEscenarios(DmSistema &dm, const QString &clase,
                               std::function<VelaLookupDataSet *(const QString &)> lookups = {});
EditaTabla *edicionPollEscenarios(const QString &clase);
void liberaEdicionPollEscenarios();

} // namespace cardo
