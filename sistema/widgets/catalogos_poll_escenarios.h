#pragma once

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

// Opens the edit dialog of the class ("SistEditPoll", "SistEditEscenarioPrueba"), made on its
// first use and kept; false when the class is none of these.
bool abreEdicionPollEscenarios(DmSistema &dm, const QString &clase);
EditaTabla *edicionPollEscenarios(const QString &clase);
void liberaEdicionPollEscenarios();

} // namespace cardo
