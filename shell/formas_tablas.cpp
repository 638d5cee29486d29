#include "shell/formas_tablas.h"

#include "tablas/widgets/pantalla_tabla.h"

namespace cardo {

namespace {

const FormaTabla kFormasTablas[] = {
    {"TOHabitacion", "cdsHabitacion"},
    {"TOEstadoCivil", "cdsEstadoCivil"},
    {"TOViveCon", "cdsViveCon"},
    {"TOTransporte", "cdsTransporte"},
    {"TOExtra1", "cdsExtra1"},
    {"TOExtra2", "cdsExtra2"},
    {"TOExtra3", "cdsExtra3"},
    {"TOExtra4", "cdsExtra4"},
    {"TOExtra5", "cdsExtra5"},
    {"TOExtra6", "cdsExtra6"},
    {"TOExtra7", "cdsExtra7"},
    {"TOExtra8", "cdsExtra8"},
    {"TOExtra9", "cdsExtra9"},
    {"TOExtra10", "cdsExtra10"},
    {"TOExtra11", "cdsExtra11"},
    {"TOExtra12", "cdsExtra12"},
    {"TOExtra13", "cdsExtra13"},
    {"TOExtra14", "cdsExtra14"},
    {"TOEstado", "cdsEstado"},
    {"TOTipoCursos", "cdsTipoCursos"},
    {"TOEstudios", "cdsEstudios"},
    {"TOMovKardex", "cdsMovKardex"},
    {"TONivel1", "cdsNivel1"},
    {"TONivel2", "cdsNivel2"},
    {"TONivel3", "cdsNivel3"},
    {"TONivel4", "cdsNivel4"},
    {"TONivel5", "cdsNivel5"},
    {"TONivel6", "cdsNivel6"},
    {"TONivel7", "cdsNivel7"},
    {"TONivel8", "cdsNivel8"},
    {"TONivel9", "cdsNivel9"},
    {"TOIncidencias", "cdsIncidencias"},
    {"TOMotivoBaja", "cdsMotivoBaja"},
    {"TOTAhorro", "cdsTAhorro"},
    {"TOTPresta", "cdsTPresta"},
    {"TOMotAuto", "cdsMotAuto"},
    {"TOTallas", "cdsTallas"},
    {"TOMotTool", "cdsMotTool"},
    {"TOClasifiCurso", "cdsClasifiCurso"},
    {"TOColonia", "cdsColonia"},
    {"TOMotCheca", "cdsMotCheca"},
    {"TOOcupaNac", "cdsOcupaNac"},
    {"TOAreaTematicaCursos", "cdsAreaTemCur"},
    {"TOMotivoTransfer", "cdsMotivoTransfer"},
    {"TOTCompetencias", "cdsTCompetencias"},
    {"TOTPerfiles", "cdsTPerfiles"},
    {"Monedas", "cdsMonedas"},
    {"SistSalMin", "cdsSalMin"},
    {"SistLeyIMSS", "cdsLeyIMSS"},
    {"SistNumerica", "cdsNumericas"},
    {"Riesgo", "cdsGradosRiesgo"},
    {"TipoCambio", "cdsTipoCambio"},
    {"Municipios", "cdsMunicipios"},
    {"CatNacCompetencias", "cdsTNacComp"},
    {"Bancos", "cdsBancos"},
    {"TabOfiSatTipoContrato", "cdsTipoContratoSat"},
    {"TabOfiSatTipoJornada", "cdsTipoJornadaSat"},
    {"TabOfiSatRiesgoPuesto", "cdsRiesgosPuestoSat"},
    {"Uma", "cdsUma"},
};

} // namespace

std::span<const FormaTabla> formasTablas()
{
    return {std::begin(kFormasTablas), std::end(kFormasTablas)};
}

void registraFormasTablas(const std::function<void(const QString &clase, FormManager::CreaForma crea)> &registra)
{
    for (const FormaTabla &forma : kFormasTablas) {
        const ConfigPantallaTabla *config = PantallaTabla::configuracion(QString::fromLatin1(forma.dataSet));
        if (config == nullptr) {
            continue;
        }
        registra(QString::fromLatin1(forma.clase),
                 [config](QWidget *owner) -> BaseConsulta * { return new PantallaTabla(*config, owner); });
    }
}

} // namespace cardo
