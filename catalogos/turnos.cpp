/*
 * Installs the rules of the shifts dataset and offers the functions around it: default dates, the
 * hours of a schedule and the calendar of a rotating shift. What depends on the host program comes
 * through optional callbacks in the contexto of EstadoTurnos, each tested before it is called. The
 * date functions fall back on one another and at last on the system date. Both lookup functions
 * connect their dataset before they search it, and a search can move its current row.
 */
#include "catalogos/turnos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "catalogos/turnos_reglas.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QDate>

#include <cmath>

namespace cardo {

// These texts are UTF-8 bytes, so each use goes through QString::fromUtf8 to keep the accents.
static const char *const kTurnosCodigoEspacios = "Código De Turno No Puede Contener Espacios";
static const char *const kTurnosVacacionesNegativas =
    "Las Vacaciones Proporcionales A Los %1 No Pueden Ser Negativas";
static const char *const kTurnosSinInformacion = "No se Tiene Información del Turno: ";

EstadoTurnos &estadoTurnos(DmCatalogos &dm)
{
    return dm.estado<EstadoTurnos>();
}

DateTime hoyTurnos(DmCatalogos &dm)
{
    const ContextoTurnos &c = estadoTurnos(dm).contexto;
    return c.hoy ? c.hoy() : DateTime::fromQDate(QDate::currentDate());
}

int yearDefaultTurnos(DmCatalogos &dm)
{
    const ContextoTurnos &c = estadoTurnos(dm).contexto;
    return c.yearDefault ? c.yearDefault() : hoyTurnos(dm).year();
}

DateTime fechaDefaultTurnos(DmCatalogos &dm)
{
    const ContextoTurnos &c = estadoTurnos(dm).contexto;
    return c.fechaDefault ? c.fechaDefault() : hoyTurnos(dm);
}

// The shifts: a week of schedules and kinds of day, or a rotating pattern from its first day.
void instalaTurnos(DmCatalogos &dm)
{
    VelaLookupDataSet &t = dm.cdsTurnos();
    t.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getTurnos(dm.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TU_CODIGO"));
    };
    t.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.maskPesos(QStringLiteral("TU_JORNADA"));
        d.listaFija(QStringLiteral("TU_HORARIO"), ListasFijas::lfTipoTurno);
        d.listaFija(QStringLiteral("TU_TIP_JOR"), ListasFijas::lfTipoJornada);
        for (int n = 1; n <= 7; ++n) {
            d.listaFija(QStringLiteral("TU_TIP_%1").arg(n), ListasFijas::lfStatusAusencia);
        }
        if (Field *codigo = d.findField(QStringLiteral("TU_CODIGO"))) {
            // A space anywhere refuses the code, so "A 1" and "A1 " both fail.
            codigo->events().onValidate = [](Field &f) {
                if (f.asString().contains(QLatin1Char(' '))) {
                    throw DataSetError(QString::fromUtf8(kTurnosCodigoEspacios));
                }
            };
        }
        if (Field *dias = d.findField(QStringLiteral("TU_DIAS"))) {
            // A working day is worth 1.2 vacation days in a five-day week, 1 otherwise.
            dias->events().onChange = [&d](Field &f) {
                // A change of days overwrites whatever TU_VACA_HA held: going from 5 to 6 replaces
                // 1.2, or a value typed by hand, with 1.0.
                d.field(QStringLiteral("TU_VACA_HA")).setAsFloat(f.asInteger() == 5 ? 1.2 : 1.0);
            };
        }
        if (Field *patron = d.findField(QStringLiteral("TU_RIT_PAT"))) {
            // Keeps the start date in step with the pattern. A pattern without a start gets today,
            // and clearing the pattern empties the start. A start already set is kept when the
            // pattern merely changes.
            patron->events().onChange = [&dm, &d](Field &f) {
                Field &inicio = d.field(QStringLiteral("TU_RIT_INI"));
                const bool hayPatron = !f.asString().trimmed().isEmpty();
                if (hayPatron && inicio.asDateTime().isEmpty()) {
                    inicio.setValue(OleVariant(hoyTurnos(dm)));
                } else if (!hayPatron && !inicio.asDateTime().isEmpty()) {
                    inicio.setValue(OleVariant(DateTime()));
                }
            };
        }
    };
    t.events().onNewRecord = [](ClientDataSet &d) {
        // The values have to agree with one another: TU_DIAS 5 goes with TU_VACA_HA 1.2, as in the
        // onChange rule for TU_DIAS, and with five TU_TIP fields at 0 before the different kinds
        // in 6 and 7.
        const struct
        {
            const char *campo;
            double valor;
        } numeros[] = {{"TU_DIAS", 5},    {"TU_JORNADA", 48},  {"TU_DOBLES", 9},  {"TU_HORARIO", 0},
                       {"TU_TIP_JOR", 1}, {"TU_TIP_1", 0},     {"TU_TIP_2", 0},   {"TU_TIP_3", 0},
                       {"TU_TIP_4", 0},   {"TU_TIP_5", 0},     {"TU_TIP_6", 1},   {"TU_TIP_7", 2},
                       {"TU_DOMINGO", 0}, {"TU_VACA_HA", 1.2}, {"TU_VACA_SA", 0}, {"TU_VACA_DE", 0},
                       {"TU_TIP_JT", 0}};
        for (const auto &n : numeros) {
            // A default whose field is not in the dataset is skipped instead of stopping the new
            // row.
            if (Field *f = d.findField(QString::fromLatin1(n.campo))) {
                f->setAsFloat(n.valor);
            }
        }
        for (const auto &[campo, texto] : {std::pair{"TU_FESTIVO", "N"}, std::pair{"TU_ACTIVO", "S"}}) {
            if (Field *f = d.findField(QString::fromLatin1(campo))) {
                f->setAsString(QString::fromLatin1(texto));
            }
        }
    };
    t.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("TU_CODIGO"));
        // The last negative value names the message.
        QString etiqueta;
        for (const auto &[campo, texto] :
             {std::pair{"TU_VACA_HA", "Días Hábiles"}, std::pair{"TU_VACA_SA", "Sábados"},
              std::pair{"TU_VACA_DE", "Descansos/Festivos"}}) {
            // Zero is accepted. With TU_VACA_HA at -1 and TU_VACA_DE at -2, the message names
            // "Descansos/Festivos".
            if (d.field(QString::fromLatin1(campo)).asFloat() < 0) {
                etiqueta = QString::fromUtf8(texto);
            }
        }
        if (!etiqueta.isEmpty()) {
            throw DataSetError(QString::fromUtf8(kTurnosVacacionesNegativas).arg(etiqueta));
        }
    };
    t.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        // The open edit is posted before the changes are counted; otherwise a row still being
        // edited could be left out of the count.
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        const ContextoTurnos &c = estadoTurnos(dm).contexto;
        // The order of the test matters: the write runs whether or not there is a callback, and
        // the change is announced only after the write returns true.
        if (dm.grabaCatalogo(d) && c.setDataChange) {
            c.setDataChange(EstadoTurnos::kEntidadTurno);
        }
    };
}

// Returns the HO_JORNADA of a schedule, or a default Currency when the code is not found, so a
// caller can't tell a missing schedule from one that holds that same value.
Currency getJornadaHorario(DmCatalogos &dm, const QString &horario)
{
    VelaLookupDataSet &h = dm.cdsHorarios();
    h.conectar();
    if (!h.locate(QStringLiteral("HO_CODIGO"), OleVariant(horario))) {
        return Currency();
    }
    // Rounds to four decimals: 8.33333 becomes 83333.3, then 83333, then 8.3333.
    return Currency::fromDouble(std::round(h.field(QStringLiteral("HO_JORNADA")).asFloat() * 10000.0) /
                                10000.0);
}

void showCalendarioRitmo(DmCatalogos &dm, const QString &turno)
{
    VelaLookupDataSet &t = dm.cdsTurnos();
    t.conectar();
    // Searches only when the current row is another shift, so a cursor already in place does not
    // move. The empty test comes first so that no field is read without a row.
    if ((t.isEmpty() || t.field(QStringLiteral("TU_CODIGO")).asString() != turno) &&
        !t.locate(QStringLiteral("TU_CODIGO"), OleVariant(turno))) {
        dsDialogoError(QStringLiteral("Error"), QString::fromUtf8(kTurnosSinInformacion) + turno);
        return;
    }
    const ContextoTurnos &c = estadoTurnos(dm).contexto;
    // Without a callback for the first day of the week, 2 is passed.
    const DatosRitmo datos = datosRitmoTurno(t, c.primerDiaSemana ? c.primerDiaSemana() : 2);
    if (c.muestraCalendario) {
        c.muestraCalendario(turno, t.field(QStringLiteral("TU_DESCRIP")).asString(), datos, hoyTurnos(dm),
                            [&dm](const QString &codigo) {
                                VelaLookupDataSet &h = dm.cdsHorarios();
                                h.conectar();
                                return h.getDescripcion(codigo);
                            });
    }
}

} // namespace cardo
