#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "catalogos/turnos.h"
#include "catalogos/turnos_reglas.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/silent_abort.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

namespace cardo {

static const char *const kFestivoIntercambioVacio = "La Fecha de Intercambio No Puede Quedar Vacía";
static const char *const kFestivoAnioDiferente =
    "El año de vigencia es diferente al del sistema. ¿ Desea Continuar ?";
static const char *const kFestivoIntercambioAnio =
    "El año de la fecha de intercambio es diferente al año de la fecha del festivo. ¿Desea continuar? ";
static const char *const kFestivoTodos = "Todos";

// A holiday saved for a shift marks the shift as having holidays of its own; the shift row is
// posted locally and written with the shift's next write (the server reads the flag from the
// holiday rows in any case). Deletions leave the flag alone.
static void festivosMarcaTurno(DmCatalogos &dm)
{
    const EstadoTurnos &estado = estadoTurnos(dm);
    VelaLookupDataSet &turnos = dm.cdsTurnos();
    if (estado.turnoFestivo == QLatin1String(EstadoTurnos::kTurnoGeneral) || !turnos.isActive() ||
        turnos.isEmpty()) {
        return;
    }
    const QString marca = dm.cdsFestTurno().isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
    Field &festivo = turnos.field(QStringLiteral("TU_FESTIVO"));
    if (festivo.asString() == marca) {
        return;
    }
    if (!turnos.isEditing()) {
        turnos.edit();
    }
    festivo.setAsString(marca);
    turnos.post();
}

// The holidays of one shift or of every shift (the list estadoTurnos().turnoFestivo names), for
// the active year: holidays of every year and those of that year alone.
void instalaFestivos(DmCatalogos &dm)
{
    VelaLookupDataSet &fe = dm.cdsFestTurno();
    fe.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        EstadoTurnos &estado = estadoTurnos(dm);
        const QString turno = estado.turnoFestivo;
        d.setData(
            dm.servidorCatalogos().getFestTurno(dm.empresa(), turno, yearDefaultTurnos(dm)).toByteArray());
        estado.turnoLeido = turno;
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TU_CODIGO;FE_MES;FE_DIA;FE_YEAR"));
    };
    fe.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("FE_CAMBIO"));
        d.listaFija(QStringLiteral("FE_TIPO"), ListasFijas::lfTipoFestivo);
        if (Field *mes = d.findField(QStringLiteral("FE_MES"))) {
            mes->events().onGetText = [](const Field &f, bool displayText) {
                return displayText ? nombreMesFestivo(f.asInteger()) : f.asString();
            };
        }
        if (Field *cambio = d.findField(QStringLiteral("FE_CAMBIO"))) {
            const auto fechaCambio = cambio->events().onGetText;
            cambio->events().onGetText = [&d, fechaCambio](const Field &f, bool displayText) {
                if (d.field(QStringLiteral("FE_TIPO")).asInteger() == 0) {
                    return QString();
                }
                return fechaCambio ? fechaCambio(f, displayText) : fechaCorta(f.asDateTime());
            };
        }
        if (Field *year = d.findField(QStringLiteral("FE_YEAR"))) {
            year->events().onGetText = [&d](const Field &f, bool displayText) {
                if (!displayText) {
                    return QString();
                }
                if (d.field(QStringLiteral("FE_MES")).asInteger() == 0 || f.asInteger() != 0) {
                    return QString::number(f.asInteger());
                }
                return QString::fromUtf8(kFestivoTodos);
            };
        }
        if (Field *tipo = d.findField(QStringLiteral("FE_TIPO"))) {
            tipo->events().onChange = [&dm, &d](Field &f) {
                Field &cambio = d.field(QStringLiteral("FE_CAMBIO"));
                if (f.asInteger() == 1 && cambio.asDateTime().isEmpty()) {
                    cambio.setValue(OleVariant(fechaDefaultTurnos(dm)));
                    cambio.focusControl();
                }
            };
        }
    };
    fe.events().onNewRecord = [&dm](ClientDataSet &d) {
        if (Field *turno = d.findField(QStringLiteral("TU_CODIGO"))) {
            turno->setAsString(estadoTurnos(dm).turnoFestivo);
        }
        for (const auto &[campo, valor] : {std::pair{"FE_MES", 1}, std::pair{"FE_DIA", 1},
                                           std::pair{"FE_YEAR", 0}, std::pair{"FE_TIPO", 0}}) {
            if (Field *f = d.findField(QString::fromLatin1(campo))) {
                f->setAsInteger(valor);
            }
        }
    };
    fe.events().beforePost = [&dm](ClientDataSet &d) {
        const int mes = d.field(QStringLiteral("FE_MES")).asInteger();
        const int year = d.field(QStringLiteral("FE_YEAR")).asInteger();
        // A month outside 1 to 12 is refused before the day is looked up in its month.
        if (const std::optional<QString> error =
                errorFechaFestivo(mes, d.field(QStringLiteral("FE_DIA")).asInteger(), year)) {
            d.field(mes < 1 || mes > 12 ? QStringLiteral("FE_MES") : QStringLiteral("FE_DIA")).focusControl();
            throw DataSetError(*error);
        }
        Field &cambio = d.field(QStringLiteral("FE_CAMBIO"));
        const int tipo = d.field(QStringLiteral("FE_TIPO")).asInteger();
        if (tipo == 1 && cambio.asDateTime().isEmpty()) {
            cambio.focusControl();
            throw DataSetError(QString::fromUtf8(kFestivoIntercambioVacio));
        }
        if (tipo == 0 && !cambio.isNull()) {
            cambio.clear();
        }
        if (year != 0 && year != yearDefaultTurnos(dm) &&
            !dsDialogoAtencion(QString::fromUtf8(kFestivoAnioDiferente))) {
            throw SilentAbort();
        }
        if (tipo == 1 && anioDeFecha(cambio.asDateTime()) != year &&
            !dsDialogoAtencion(QString::fromUtf8(kFestivoIntercambioAnio))) {
            throw SilentAbort();
        }
    };
    fe.events().afterPost = [&dm](ClientDataSet &) { festivosMarcaTurno(dm); };
    fe.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() <= 0 || !dm.grabaCatalogo(d)) {
            return;
        }
        // The list is fetched again (a row of another year leaves it) and the saved row found.
        const QList<OleVariant> llave = {
            d.field(QStringLiteral("TU_CODIGO")).value(), d.field(QStringLiteral("FE_MES")).value(),
            d.field(QStringLiteral("FE_DIA")).value(), d.field(QStringLiteral("FE_YEAR")).value()};
        d.refrescar();
        d.locate(QStringLiteral("TU_CODIGO;FE_MES;FE_DIA;FE_YEAR"), llave);
    };
    fe.events().afterDelete = &DmCatalogos::enviaAlMomento;
}

} // namespace cardo
