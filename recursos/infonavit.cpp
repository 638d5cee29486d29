#include "recursos/infonavit.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/servicios_recursos.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "session/base_cliente.h"
#include "session/dm_cliente.h"

#include <QDate>
#include <QDateTime>
#include <QScopeGuard>

namespace cardo {

namespace {

enum InfTipo {
    infoInicio = 0,
    infoSuspen = 1,
    infoReinicio = 2,
    infoCambioTD = 3,
    infoCambioVD = 4,
    infoCambioNoCre = 5
};

struct EstadoInfonavit
{
    bool suspenderCreditoBaja = false;
};

DateTime infFechaDefault(DmRecursos &dm)
{
    return dm.contexto().fechaDefault ? dm.contexto().fechaDefault() : DateTime();
}

// A field of the session's employee record; nullptr without the record or the field.
const Field *infEmpleado(DmRecursos &dm, const char *campo)
{
    VelaClientDataSet *e = dm.cdsDatosEmpleado();
    return e == nullptr || !e->isActive() ? nullptr : e->findField(QLatin1String(campo));
}

DateTime infFechaEmpleado(DmRecursos &dm, const char *campo)
{
    const Field *f = infEmpleado(dm, campo);
    return f == nullptr ? DateTime() : f->asDateTime();
}

QString infTextoEmpleado(DmRecursos &dm, const char *campo)
{
    const Field *f = infEmpleado(dm, campo);
    return f == nullptr ? QString() : f->asString();
}

void infEdita(ClientDataSet &d)
{
    if (!d.isEditing()) {
        d.edit();
    }
}

struct UltimoMovimiento
{
    bool hay = false;
    int tipo = -1;
    DateTime fecha;
};

UltimoMovimiento infUltimo(DmRecursos &dm)
{
    VelaClientDataSet &lookup = dm.cdsLookupInfonavit();
    UltimoMovimiento u;
    if (!lookup.isActive() || lookup.isEmpty()) {
        return u;
    }
    lookup.last();
    u.hay = true;
    u.tipo = lookup.field(QStringLiteral("KI_TIPO")).asInteger();
    u.fecha = lookup.field(QStringLiteral("KI_FECHA")).asDateTime();
    return u;
}

[[noreturn]] void infFalla(Field *foco, const QString &mensaje)
{
    if (foco != nullptr) {
        foco->focusControl();
    }
    throw DataSetError(mensaje);
}

// The credit data of a movement: a credit number, a discount kind and a positive value.
void infValidaDatosCredito(ClientDataSet &d)
{
    Field &credito = d.field(QStringLiteral("CB_INFCRED"));
    Field &tipo = d.field(QStringLiteral("CB_INFTIPO"));
    Field &tasa = d.field(QStringLiteral("CB_INFTASA"));
    if (credito.asString().trimmed().isEmpty()) {
        infFalla(&credito, QString::fromUtf8("El # de crédito no puede quedar vacío"));
    }
    if (tipo.asInteger() == 0) {
        infFalla(&tipo, QStringLiteral("Se debe seleccionar un tipo de descuento"));
    }
    if (tasa.asFloat() <= 0) {
        infFalla(&tasa, QString::fromUtf8("El valor del crédito debe ser mayor a 0"));
    }
}

void infValidaTipoMovimiento(DmRecursos &dm, ClientDataSet &d, int tipo, bool insertando, bool activo,
                             DateTime f0, DateTime fecha, const UltimoMovimiento &ultimo)
{
    Field &campoFecha = d.field(QStringLiteral("KI_FECHA"));
    switch (tipo) {
    case infoSuspen:
        if (insertando && !activo) {
            infFalla(nullptr, QString::fromUtf8("El crédito tiene que estar en status activo"));
        }
        if (f0 > fecha) {
            infFalla(nullptr,
                     QString::fromUtf8("Fecha Suspensión[%1] tiene que ser mayor a la fecha de Alta del "
                                       "Crédito: %2")
                         .arg(fechaCorta(fecha), fechaCorta(f0)));
        }
        if (ultimo.hay && ultimo.fecha > fecha) {
            infFalla(nullptr, QString::fromUtf8("La Suspensión debe ser el Ultimo Movimiento"));
        }
        break;
    case infoReinicio:
        if (!insertando) {
            break;
        }
        if (activo) {
            infFalla(nullptr, QString::fromUtf8("El crédito tiene que estar en status suspendido"));
        }
        if (ultimo.hay && ultimo.fecha > fecha) {
            infFalla(nullptr, QString::fromUtf8("El Reinicio debe ser el Ultimo Movimiento"));
        }
        break;
    case infoCambioTD:
    case infoCambioVD:
    case infoCambioNoCre: {
        if (fecha != InfonavitRecursos::inicioBimestre(fecha)) {
            infFalla(&campoFecha, QString::fromUtf8("La fecha debe ser igual al primer día del bimestre"));
        }
        if (!insertando) {
            break;
        }
        const char *campo = tipo == infoCambioTD   ? "CB_INFTIPO"
                            : tipo == infoCambioVD ? "CB_INFTASA"
                                                   : "CB_INFCRED";
        Field &propio = d.field(QLatin1String(campo));
        const Field *actual = infEmpleado(dm, campo);
        bool igual = false;
        if (tipo == infoCambioTD) {
            igual = propio.asInteger() == (actual ? actual->asInteger() : 0);
        } else if (tipo == infoCambioVD) {
            igual = propio.asFloat() == (actual ? actual->asFloat() : 0.0);
        } else {
            igual = propio.asString() == (actual ? actual->asString() : QString());
        }
        if (igual) {
            infFalla(&propio, QString::fromUtf8("No se registró %1")
                                  .arg(obtieneElemento(ListasFijas::lfTipoMovInfonavit, tipo)));
        }
        break;
    }
    default:
        break;
    }
}

void infAntesDeGrabar(DmRecursos &dm, ClientDataSet &d)
{
    const DateTime f0 = infFechaEmpleado(dm, "CB_INF_INI");
    Field &campoTipo = d.field(QStringLiteral("KI_TIPO"));
    Field &campoFecha = d.field(QStringLiteral("KI_FECHA"));
    const DateTime fecha = campoFecha.asDateTime();
    const DateTime fechaSua = d.field(QStringLiteral("KI_FEC_SUA")).asDateTime();
    const int tipo = campoTipo.asInteger();
    VelaClientDataSet &lookup = dm.cdsLookupInfonavit();
    const bool primero = !lookup.isActive() || lookup.isEmpty();
    const bool activo = infTextoEmpleado(dm, "CB_INFACT") == QLatin1String("S");
    const bool insertando = d.state() == DataSetState::Insert;
    const UltimoMovimiento ultimo = infUltimo(dm);
    const bool reinicioTrasInicio = ultimo.hay && ultimo.tipo == infoInicio && tipo == infoReinicio;
    const bool suspensionTrasInicio = ultimo.hay && ultimo.tipo == infoInicio && tipo == infoSuspen;

    if (primero && tipo != infoInicio) {
        infFalla(&campoTipo, QStringLiteral("El primer registro debe ser de tipo \r\n%1")
                                 .arg(obtieneElemento(ListasFijas::lfTipoMovInfonavit, infoInicio)));
    }
    if (insertando && tipo != infoInicio && tipo != infoReinicio && !activo) {
        infFalla(nullptr, QString::fromUtf8("No se puede ingresar movimientos.El crédito esta suspendido"));
    }
    if (tipo >= infoCambioTD && tipo <= infoCambioNoCre && f0 > fecha) {
        infFalla(&campoFecha,
                 QString::fromUtf8("Fecha movimiento [%1] tiene que ser mayor a fecha de Alta del "
                                   "Crédito: %2")
                     .arg(fechaCorta(fecha), fechaCorta(f0)));
    }
    if (!suspensionTrasInicio && lookup.isActive()) {
        for (lookup.first(); !lookup.eof(); lookup.next()) {
            if (lookup.field(QStringLiteral("KI_FECHA")).asDateTime() == fecha) {
                if (lookup.field(QStringLiteral("KI_TIPO")).asInteger() != tipo) {
                    infFalla(&campoFecha,
                             QStringLiteral("Ya existe un movimiento de cambio en esa misma fecha"));
                }
                break;
            }
        }
    }
    // The question waives the grant date only: the checks below and the stamps still apply.
    if (reinicioTrasInicio || d.field(QStringLiteral("CB_INF_ANT")).asDateTime() > fecha) {
        if (!dsDialogoAdvertenciaConfirma(
                QString::fromUtf8("¡ Atención !"),
                QString::fromUtf8("La fecha de otorgamiento es mayor que la fecha del "
                                  "movimiento\r\n¿Seguro de grabar? "))) {
            throw SilentAbort();
        }
    }
    infValidaDatosCredito(d);
    infValidaTipoMovimiento(dm, d, tipo, insertando, activo, f0, fecha, ultimo);
    if (tipo == infoSuspen && fechaSua < f0) {
        infFalla(&d.field(QStringLiteral("KI_FEC_SUA")),
                 QString::fromUtf8(
                     "Fecha de Suspensión en SUA [%1] tiene que ser mayor a fecha de Alta del Crédito: %2")
                     .arg(fechaCorta(fechaSua), fechaCorta(f0)));
    }
    if (infTextoEmpleado(dm, "CB_ACTIVO") == QLatin1String("N") &&
        fecha > infFechaEmpleado(dm, "CB_FEC_BAJ")) {
        infFalla(&campoFecha,
                 QString::fromUtf8("Fecha de Suspensión no puede ser mayor a la fecha de Baja del Empleado"));
    }
    DmCliente::validaCreditoInfo(d);
    d.field(QStringLiteral("KI_CAPTURA")).setAsDateTime(infFechaDefault(dm));
    d.field(QStringLiteral("US_CODIGO")).setAsInteger(dm.contexto().usuario ? dm.contexto().usuario() : 0);
    Field &nota = d.field(QStringLiteral("KI_NOTA"));
    if (nota.asString().trimmed().isEmpty()) {
        nota.setAsString(QStringLiteral(" "));
    }
}

void infCopiaEmpleado(DmRecursos &dm, ClientDataSet &d)
{
    d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
    for (const char *campo : {"CB_INFTIPO", "CB_INFCRED", "CB_INFTASA", "CB_INFDISM", "CB_INF_ANT"}) {
        Field *destino = d.findField(QLatin1String(campo));
        const Field *origen = infEmpleado(dm, campo);
        if (destino == nullptr) {
            continue;
        }
        if (origen == nullptr || origen->isNull()) {
            destino->clear();
        } else if (destino->dataType() == FieldType::String) {
            destino->setAsString(origen->asString());
        } else if (destino->dataType() == FieldType::Date || destino->dataType() == FieldType::DateTime) {
            destino->setAsDateTime(origen->asDateTime());
        } else if (destino->dataType() == FieldType::Float) {
            destino->setAsFloat(origen->asFloat());
        } else {
            destino->setAsInteger(origen->asInteger());
        }
    }
}

void infEnvia(DmRecursos &dm, VelaClientDataSet &d)
{
    d.postData();
    if (d.changeCount() == 0) {
        return;
    }
    int errores = 0;
    const bool todo = d.reconciliar(dm.servidor().grabaHistorial(
        dm.empresa(), InfonavitRecursos::kTagHisCreInfonavit, d.deltaNull(), errores));
    if (!todo) {
        return;
    }
    const OleVariant fecha =
        d.isEmpty() ? OleVariant() : OleVariant(d.field(QStringLiteral("KI_FECHA")).asDateTime());
    const OleVariant tipo =
        d.isEmpty() ? OleVariant() : OleVariant(d.field(QStringLiteral("KI_TIPO")).asInteger());
    dm.avisa({InfonavitRecursos::kEntidadEmpleado});
    d.refrescar();
    if (!fecha.isEmpty()) {
        d.locate(QStringLiteral("KI_FECHA;KI_TIPO"), QList<OleVariant>{fecha, tipo});
    }
    InfonavitRecursos::initDatosKardexInfonavit(dm);
}

// The grid rows whose six values are back to the values read are reverted, never deleted: a
// deletion of an employee's row would otherwise travel to the server.
void infBorraSinCambio(ClientDataSet &d)
{
    const ClientDataSet::ControlsDisabled quiet(d);
    static const std::pair<const char *, const char *> kPares[] = {
        {"CB_INFTIPO", "TIPO_OLD"}, {"CB_INFCRED", "CRED_OLD"}, {"CB_INFTASA", "TASA_OLD"},
        {"CB_INF_OLD", "TASA_ANT"}, {"CB_INFMANT", "MANT_OLD"}, {"CB_INF_INI", "FECHA_OLD"}};
    std::vector<RecordId> iguales;
    for (d.first(); !d.eof(); d.next()) {
        bool igual = true;
        for (const auto &[campo, anterior] : kPares) {
            const Field *a = d.findField(QLatin1String(campo));
            const Field *b = d.findField(QLatin1String(anterior));
            if (a == nullptr || b == nullptr) {
                continue;
            }
            if (a->dataType() == FieldType::String) {
                igual = igual && a->asString() == b->asString();
            } else {
                igual = igual && a->asFloat() == b->asFloat();
            }
        }
        if (igual) {
            iguales.push_back(d.bookmark());
        }
    }
    d.revertRecords(iguales);
    d.first();
}

} // namespace

DateTime InfonavitRecursos::inicioBimestre(DateTime fecha)
{
    const QDate d = fecha.toQDate();
    if (!d.isValid()) {
        return fecha;
    }
    return DateTime::encodeDate(d.year(), ((d.month() - 1) / 2) * 2 + 1, 1);
}

void InfonavitRecursos::initDatosKardexInfonavit(DmRecursos &dm)
{
    VelaClientDataSet &his = dm.cdsHisCreInfonavit();
    if (his.isActive()) {
        dm.cdsLookupInfonavit().cloneCursor(his, false, true);
    }
}

void InfonavitRecursos::asignaDefaultsInfonavit(DmRecursos &dm, int tipo)
{
    ClientDataSet &d = dm.cdsHisCreInfonavit();
    infEdita(d);
    const DateTime hoy = infFechaDefault(dm);
    const DateTime bimestre = inicioBimestre(hoy);
    DateTime fecha = hoy;
    DateTime sua;
    switch (tipo) {
    case infoInicio:
    case infoReinicio:
        sua = hoy;
        break;
    case infoSuspen:
        sua = bimestre - 1;
        break;
    case infoCambioTD:
    case infoCambioVD:
    case infoCambioNoCre:
        fecha = bimestre;
        sua = hoy;
        break;
    default:
        break;
    }
    d.field(QStringLiteral("KI_FECHA")).setAsDateTime(fecha);
    d.field(QStringLiteral("KI_FEC_SUA")).setAsDateTime(sua);
}

void InfonavitRecursos::suspenderCreditoBaja(DmRecursos &dm)
{
    dm.estado<EstadoInfonavit>().suspenderCreditoBaja = true;
    VelaClientDataSet &his = dm.cdsHisCreInfonavit();
    his.conectar();
    his.append();
    dm.abreForma(FormaRecursos::kEditHisCreInfonavit);
}

bool InfonavitRecursos::verificarNominas(DmRecursos &dm)
{
    return dm.servidor()
        .getUltimaNominaEmpleado(dm.empresa(), dm.empleado(),
                                 DateTime::fromQDateTime(QDateTime::currentDateTime()))
        .toBool();
}

void InfonavitRecursos::editarGridInfonavit(DmRecursos &dm)
{
    const ContextoRecursos &c = dm.contexto();
    if (c.setLookupEmpleado) {
        c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpInfonavit));
    }
    const auto restaura = qScopeGuard([&c] {
        if (c.resetLookupEmpleado) {
            c.resetLookupEmpleado();
        }
    });
    dm.abreForma(FormaRecursos::kGridInfonavit);
}

QString InfonavitRecursos::textoTasa(int tipoDescuento, double valor)
{
    switch (tipoDescuento) {
    case 0:
    case 2:
        return formatFloat(QStringLiteral("#,0.00"), valor);
    case 1:
        return textoPorcentaje(valor);
    case 3:
        return formatFloat(QStringLiteral("#0.00##' Factor Descuento'"), valor);
    default:
        return QString::number(valor);
    }
}

QString InfonavitRecursos::textoPorcentaje(double valor)
{
    return formatFloat(QStringLiteral("##0.0####' %'"), valor);
}

QString InfonavitRecursos::textoMantenimiento(const QString &valor)
{
    return valor == QLatin1String("S") ? QString::fromUtf8("Sí") : QStringLiteral("No");
}

void instalaInfonavit(DmRecursos &dm)
{
    VelaClientDataSet &his = dm.cdsHisCreInfonavit();
    his.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getHisCreInfonavit(dm.empresa(), dm.empleado()).toByteArray());
    };
    his.events().afterOpen = [&dm](ClientDataSet &) { InfonavitRecursos::initDatosKardexInfonavit(dm); };
    his.alCrearCampos = [&dm](VelaClientDataSet &d) {
        if (dm.sistema() != nullptr) {
            dm.sistema()->conectaUsuarios();
        }
        for (const char *campo : {"KI_FECHA", "CB_INF_ANT", "KI_FEC_SUA"}) {
            if (d.findField(QLatin1String(campo)) != nullptr) {
                d.maskFecha(QLatin1String(campo));
            }
        }
        d.listaFija(QStringLiteral("KI_TIPO"), ListasFijas::lfTipoMovInfonavit);
        if (dm.sistema() != nullptr && dm.sistema()->cdsUsuariosLookup().isActive()) {
            d.createSimpleLookup(dm.sistema()->cdsUsuariosLookup(), QStringLiteral("US_DESCRIP"),
                                 QStringLiteral("US_CODIGO"));
        } else {
            d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 30);
        }
        d.field(QStringLiteral("KI_TIPO")).events().onChange = [&dm](Field &f) {
            ClientDataSet &row = dm.cdsHisCreInfonavit();
            infCopiaEmpleado(dm, row);
            InfonavitRecursos::asignaDefaultsInfonavit(dm, f.asInteger());
        };
        d.field(QStringLiteral("KI_FECHA")).events().onChange = [&dm](Field &f) {
            ClientDataSet &row = dm.cdsHisCreInfonavit();
            const int tipo = row.field(QStringLiteral("KI_TIPO")).asInteger();
            if (tipo == infoInicio || tipo == infoReinicio) {
                infEdita(row);
                row.field(QStringLiteral("CB_INF_ANT")).setAsDateTime(f.asDateTime());
            }
        };
    };
    his.events().onNewRecord = [&dm](ClientDataSet &d) {
        EstadoInfonavit &estado = dm.estado<EstadoInfonavit>();
        const DateTime hoy = infFechaDefault(dm);
        const bool baja = estado.suspenderCreditoBaja;
        estado.suspenderCreditoBaja = false;
        if (baja) {
            d.field(QStringLiteral("KI_TIPO")).setAsInteger(infoSuspen);
            d.field(QStringLiteral("KI_COMENTA"))
                .setAsString(QString::fromUtf8("Suspensión por baja de empleado"));
            d.field(QStringLiteral("KI_FEC_SUA")).setAsDateTime(InfonavitRecursos::inicioBimestre(hoy) - 1);
            const InfoEmpleado info =
                dm.contexto().infoEmpleado ? dm.contexto().infoEmpleado() : InfoEmpleado();
            d.field(QStringLiteral("KI_FECHA")).setAsDateTime(info.baja);
            return;
        }
        VelaClientDataSet &lookup = dm.cdsLookupInfonavit();
        const bool vacio = !lookup.isActive() || lookup.isEmpty();
        d.field(QStringLiteral("KI_TIPO")).setAsInteger(vacio ? infoInicio : infoCambioTD);
        d.field(QStringLiteral("KI_FEC_SUA")).setAsDateTime(hoy);
    };
    his.events().beforePost = [&dm](ClientDataSet &d) { infAntesDeGrabar(dm, d); };
    his.alModificar = [&dm](VelaClientDataSet &) { dm.abreForma(FormaRecursos::kEditHisCreInfonavit); };
    his.alEnviarDatos = [&dm](VelaClientDataSet &d) { infEnvia(dm, d); };
    his.alBorrar = [](VelaClientDataSet &d) {
        if (dsDialogoAtencion(
                QString::fromUtf8("¿ Desea borrar éste registro del historial de Infonavit ?"))) {
            d.deleteRecord();
            d.enviar();
        }
    };
    his.events().beforeDelete = [&dm](ClientDataSet &d) {
        const UltimoMovimiento ultimo = infUltimo(dm);
        if (d.field(QStringLiteral("KI_TIPO")).asInteger() <= infoReinicio && ultimo.hay &&
            d.field(QStringLiteral("KI_FECHA")).asDateTime() < ultimo.fecha) {
            throw DataSetError(
                QString::fromUtf8("No se puede borrar un inicio, reinicio o suspensión si existen "
                                  "movimientos posteriores"));
        }
    };

    VelaClientDataSet &grid = dm.cdsInfonavit();
    grid.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getCreditoInfonavit(dm.empresa(), true).toByteArray());
    };
    grid.alCrearCampos = [&dm](VelaClientDataSet &d) {
        Field *empleado = d.findField(QStringLiteral("CB_CODIGO"));
        if (empleado == nullptr) {
            return;
        }
        for (const char *copia :
             {"PRETTYNAME", "TIPO_OLD", "CRED_OLD", "TASA_OLD", "TASA_ANT", "MANT_OLD", "FECHA_OLD"}) {
            if (Field *f = d.findField(QLatin1String(copia))) {
                f->setReadOnly(false);
            }
        }
        empleado->events().onValidate = [&dm](Field &f) { dm.cdsGridCB_CODIGOValidate(f); };
        empleado->events().onChange = [&dm, &d](Field &) {
            ClientDataSet *lookup =
                dm.contexto().cdsEmpleadoLookup ? dm.contexto().cdsEmpleadoLookup() : nullptr;
            if (lookup == nullptr || !lookup->isActive() || lookup->isEmpty()) {
                return;
            }
            static const std::pair<const char *, const char *> kCopias[] = {
                {"CB_INFTIPO", "TIPO_OLD"}, {"CB_INFCRED", "CRED_OLD"}, {"CB_INFTASA", "TASA_OLD"},
                {"CB_INF_OLD", "TASA_ANT"}, {"CB_INFMANT", "MANT_OLD"}, {"CB_INF_INI", "FECHA_OLD"}};
            if (const Field *nombre = lookup->findField(QStringLiteral("PRETTYNAME"))) {
                d.field(QStringLiteral("PRETTYNAME")).setAsString(nombre->asString());
            }
            for (const auto &[campo, anterior] : kCopias) {
                const Field *origen = lookup->findField(QLatin1String(campo));
                for (const char *destino : {campo, anterior}) {
                    Field *f = d.findField(QLatin1String(destino));
                    if (f == nullptr) {
                        continue;
                    }
                    if (origen == nullptr || origen->isNull()) {
                        f->clear();
                    } else if (f->dataType() == FieldType::String) {
                        f->setAsString(origen->asString());
                    } else if (f->dataType() == FieldType::Date || f->dataType() == FieldType::DateTime) {
                        f->setAsDateTime(origen->asDateTime());
                    } else if (f->dataType() == FieldType::Float) {
                        f->setAsFloat(origen->asFloat());
                    } else {
                        f->setAsInteger(origen->asInteger());
                    }
                }
            }
        };
        if (d.findField(QStringLiteral("CB_INFTIPO")) != nullptr) {
            d.listaFija(QStringLiteral("CB_INFTIPO"), ListasFijas::lfTipoInfonavit);
        }
        if (Field *tasa = d.findField(QStringLiteral("CB_INFTASA"))) {
            tasa->setAlignment(FieldAlignment::Left);
            tasa->events().onGetText = [&d](const Field &f, bool) {
                return InfonavitRecursos::textoTasa(d.field(QStringLiteral("CB_INFTIPO")).asInteger(),
                                                    f.asFloat());
            };
        }
        if (Field *anterior = d.findField(QStringLiteral("CB_INF_OLD"))) {
            anterior->setAlignment(FieldAlignment::Left);
            anterior->events().onGetText = [](const Field &f, bool) {
                return InfonavitRecursos::textoPorcentaje(f.asFloat());
            };
        }
        if (Field *mant = d.findField(QStringLiteral("CB_INFMANT"))) {
            mant->events().onGetText = [](const Field &f, bool) {
                return InfonavitRecursos::textoMantenimiento(f.asString());
            };
        }
        for (const char *campo : {"CB_INF_INI", "CB_INF_ANT"}) {
            if (Field *fecha = d.findField(QLatin1String(campo))) {
                d.maskFecha(QLatin1String(campo));
                auto previo = fecha->events().onGetText;
                fecha->events().onGetText = [previo](const Field &f, bool mostrar) {
                    if (f.asDateTime().isEmpty()) {
                        return QString();
                    }
                    return previo ? previo(f, mostrar) : f.asString();
                };
            }
        }
    };
    grid.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("CB_INFTIPO")).setAsInteger(0);
        d.field(QStringLiteral("CB_INFTASA")).setAsFloat(0);
        d.field(QStringLiteral("CB_INF_OLD")).setAsFloat(0);
        d.field(QStringLiteral("CB_INFMANT")).setAsString(QStringLiteral("N"));
    };
    grid.events().beforePost = [](ClientDataSet &d) {
        if (d.field(QStringLiteral("CB_CODIGO")).asInteger() < 1) {
            throw DataSetError(QString::fromUtf8("Número de Empleado Debe Ser Mayor a Cero"));
        }
        for (const char *campo : {"CB_INFTASA", "CB_INF_OLD"}) {
            if (Field *valor = d.findField(QLatin1String(campo)); valor != nullptr && valor->asFloat() < 0) {
                valor->focusControl();
                throw DataSetError(QString::fromUtf8("El valor del descuento no puede ser negativo"));
            }
        }
        DmCliente::validaCreditoInfo(d);
        DmCliente::inicializaInfonavit(d);
    };
    grid.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        infBorraSinCambio(d);
        if (d.changeCount() == 0) {
            return;
        }
        int errores = 0;
        const bool todo =
            d.reconciliar(dm.servidor().grabaCreditoInfonavit(dm.empresa(), d.deltaNull(), errores));
        if (errores == 0 && todo) {
            dm.avisa({InfonavitRecursos::kEntidadEmpleado});
        }
    };
    grid.events().onReconcileError = [&grid](ClientDataSet &row, UpdateKind kind,
                                             const ReconcileError &error) {
        return grid.reconciliaError(row, kind, error, QStringLiteral("CB_CODIGO"),
                                    mensajeErrorReconcilia(error));
    };
}

} // namespace cardo
