// The test scenarios, their test cases and the cases' events, with the calendar dates at which
// the events fall.

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/money.h"
#include "foundation/reconcile_messages.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"

#include <QDate>

namespace cardo {

namespace {

constexpr int kEscEventoChecadas = 0;
const char *const kEscBanderas[] = {"EventoCHEntra", "EventoCHSalida", "EventoCHSabado", "EventoCHDomingo"};

int escEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? 0 : f->asString().trimmed().toInt();
}

bool escSi(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() && f->asString() == QLatin1String("S");
}

QString escFecha(const QDate &fecha)
{
    return formatDateTime(FormatSettings::current().shortDateFormat, DateTime::fromQDate(fecha));
}

} // namespace

QString DmSistema::calcularFecha(int dia, int mes)
{
    const int year = escEntero(m_escenarios, "EscenarioYear");
    const QDate primero(year, mes, 1);
    return primero.isValid() ? escFecha(primero.addDays(dia)) : QString();
}

QString DmSistema::calcularUltimoDia()
{
    const QDate primero(escEntero(m_escenarios, "EscenarioYear"),
                        escEntero(m_escenarios, "EscenarioMesFin") + 1, 1);
    return primero.isValid() ? escFecha(primero.addDays(primero.daysInMonth() - 1)) : QString();
}

void DmSistema::instalaEscenarios()
{
    nombra(m_escenarios, "cdsEscenario");
    m_escenarios.setLookupName(QStringLiteral("Escenarios de Prueba"));
    m_escenarios.setLookupKeyField(QStringLiteral("EscenarioCodigo"));
    m_escenarios.setLookupDescriptionField(QStringLiteral("EscenarioDesc"));
    instalaDerechos(m_escenarios, kDerechoEscenarios);
    m_escenarios.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getEscenarios(contexto().empresa()).toByteArray());
    };
    m_escenarios.alCrearCampos = [](VelaClientDataSet &ds) {
        for (const char *mes : {"EscenarioMesIni", "EscenarioMesFin"}) {
            if (ds.findField(QString::fromLatin1(mes)) != nullptr) {
                ds.listaFija(QString::fromLatin1(mes), ListasFijas::lfMeses);
            }
        }
    };
    m_escenarios.events().onNewRecord = [this](ClientDataSet &ds) {
        ds.field(QStringLiteral("EscenarioYear"))
            .setAsInteger(m_yearDefault ? m_yearDefault() : m_hoy().year());
        ds.field(QStringLiteral("EscenarioMesIni")).setAsInteger(0);
        ds.field(QStringLiteral("EscenarioMesFin")).setAsInteger(11);
    };
    m_escenarios.events().beforePost = [](ClientDataSet &ds) {
        if (ds.field(QStringLiteral("EscenarioCodigo")).asString().trimmed().isEmpty()) {
            throw DataSetError(QStringLiteral("El código no puede quedar vacío"));
        }
        if (escEntero(ds, "EscenarioMesFin") < escEntero(ds, "EscenarioMesIni")) {
            throw DataSetError(QStringLiteral("El mes inicial no puede ser mayor al mes final"));
        }
    };
    editaCon(m_escenarios, "SistEditEscenarioPrueba");
    m_escenarios.alEnviarDatos = [this](VelaClientDataSet &ds) {
        if (!grabaCambios(ds, [this](const OleVariant &delta, int &errores) {
                return servidorSistema().grabaEscenarios(contexto().empresa(), delta, errores);
            })) {
            ds.focusField(ds.field(QStringLiteral("EscenarioCodigo")));
        }
    };
    enviaAlBorrar(m_escenarios);

    nombra(m_casosPrueba, "cdsCasosPrueba");
    m_casosPrueba.setLookupName(QStringLiteral("Casos de prueba"));
    m_casosPrueba.setLookupKeyField(QStringLiteral("PruebaCasoID"));
    m_casosPrueba.setLookupDescriptionField(QStringLiteral("PruebaDesc"));
    m_casosPrueba.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getCasosPrueba(contexto().empresa()).toByteArray());
    };
    m_casosPrueba.events().onReconcileError = [](ClientDataSet &, UpdateKind kind,
                                                 const ReconcileError &error) {
        return reconciliaErrorYaExiste(kind, error, QStringLiteral("¡ Caso de prueba ya existe !"));
    };
    editaCon(m_casosPrueba, "SistEditCasosPrueba");
    m_casosPrueba.alEnviarDatos = [this](VelaClientDataSet &ds) {
        grabaCambios(ds, [this](const OleVariant &delta, int &errores) {
            return servidorSistema().grabaCasosPrueba(contexto().empresa(), delta, errores);
        });
    };
    enviaAlBorrar(m_casosPrueba, true);

    nombra(m_eventosCaso, "cdsEventosCasoPruebas");
    m_eventosCaso.setLookupName(QStringLiteral("Eventos casos de prueba"));
    m_eventosCaso.setLookupKeyField(QStringLiteral("EventoID"));
    m_eventosCaso.setLookupDescriptionField(QStringLiteral("EventoTipo"));
    m_eventosCaso.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema()
                       .getEventosCasoPruebas(contexto().empresa(), escEntero(m_casosPrueba, "PruebaCasoID"))
                       .toByteArray());
    };
    m_eventosCaso.alCrearCampos = [this](VelaClientDataSet &ds) {
        if (ds.findField(QStringLiteral("EventoTipo")) != nullptr) {
            ds.listaFija(QStringLiteral("EventoTipo"), ListasFijas::lfTipoEventos);
        }
        for (const char *bandera : kEscBanderas) {
            if (Field *f = ds.findField(QString::fromLatin1(bandera))) {
                f->events().onGetText = [](const Field &campo, bool) {
                    return campo.isNull() ? QString()
                                          : boolATextoSiNo(campo.asString() == QLatin1String("S"));
                };
            }
        }
        for (const char *fecha : {"EventoFechaInicio", "EventoFechaFin"}) {
            if (ds.findField(QString::fromLatin1(fecha)) == nullptr) {
                ds.createCalculated(QString::fromLatin1(fecha), FieldType::String, 20);
            }
        }
        ds.events().onCalcFields = [this](ClientDataSet &d) {
            const int inicioMes = escEntero(m_escenarios, "EscenarioMesIni") + 1;
            d.field(QStringLiteral("EventoFechaInicio"))
                .setAsString(calcularFecha(escEntero(d, "EventoDiaInicio"), inicioMes));
            const int fin = escEntero(d, "EventoDiaFin");
            d.field(QStringLiteral("EventoFechaFin"))
                .setAsString(fin != 0 ? calcularFecha(fin, inicioMes) : calcularUltimoDia());
        };
    };
    m_eventosCaso.events().onNewRecord = [](ClientDataSet &ds) {
        for (const char *bandera : kEscBanderas) {
            ds.field(QString::fromLatin1(bandera)).setAsString(QStringLiteral("N"));
        }
    };
    m_eventosCaso.events().beforePost = [](ClientDataSet &ds) {
        if (escEntero(ds, "EventoTipo") != kEscEventoChecadas) {
            return;
        }
        const bool entrada = escSi(ds, "EventoCHEntra") || escSi(ds, "EventoCHSalida");
        const bool finDeSemana = escSi(ds, "EventoCHSabado") || escSi(ds, "EventoCHDomingo");
        if (!entrada && !finDeSemana) {
            throw DataSetError(QStringLiteral("Debe seleccionar una opción de checadas."));
        }
        if (!entrada) {
            throw DataSetError(QStringLiteral("Debe seleccionar una opción de checadas Entrada ó Salida."));
        }
    };
    editaCon(m_eventosCaso, "SistEditEventoPrueba");
    m_eventosCaso.alEnviarDatos = [this](VelaClientDataSet &ds) {
        grabaCambios(ds, [this](const OleVariant &delta, int &errores) {
            return servidorSistema().grabaEventosCasoPruebas(contexto().empresa(), delta, errores);
        });
    };
    enviaAlBorrar(m_eventosCaso, true);
}

} // namespace cardo
