// A cafeteria station's configuration and its calendar, read and saved together, with the station
// lists that other screens use.

#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/money.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"

namespace cardo {

namespace {

// Wires three data sets so that a station's configuration and its calendar are read in one server
// call and saved in another. instalaCafeteria attaches the handlers; reading the configuration
// then fills the calendar too. Calendar rows take their station name from the configuration row
// and their SEMANA from m_semanaCalendario. An insert, edit or delete in the calendar puts the
// configuration row in edit, and the configuration's send posts and sends both sets. The station
// lists share m_estacionesCafe, each load replacing the one before.
constexpr int kCafTipoCafeteria = 1;
constexpr int kCafMinimoLimpiar = 3;
// Actions up to this one switch to a meal type; the rest are the calendar list's own texts.
constexpr int kCafUltimaComida = 8;

void cafAsigna(ClientDataSet &ds, const char *campo, const OleVariant &valor)
{
    ds.field(QString::fromLatin1(campo)).setValue(valor);
}

QString cafTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

bool cafEditando(const ClientDataSet &ds)
{
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

} // namespace

// Brings a typed hour to the four digits that the calendar stores. One or two digits are whole
// hours and three are an hour and minutes: "7" gives "0700", "12" gives "1200", "730" gives "0730"
// and blank gives "0000". Longer text comes back as it is, less its spaces, and the range is left
// to the caller to test.
QString DmSistema::normalizaHoraCafeteria(const QString &texto)
{
    QString hora = texto.trimmed();
    hora.remove(QLatin1Char(' '));
    switch (hora.size()) {
    case 0:
        return QStringLiteral("0000");
    case 1:
        return QLatin1Char('0') + hora + QStringLiteral("00");
    case 2:
        return hora + QStringLiteral("00");
    case 3:
        return QLatin1Char('0') + hora;
    default:
        return hora;
    }
}

// Besides narrowing the view, this keeps the number that beforePost writes into SEMANA of each
// posted calendar row, so it has to be chosen before rows are added. quitaFiltro widens the view
// again but leaves that number in force.
void DmSistema::setSemanaCalendario(int semana)
{
    m_semanaCalendario = semana;
    m_calendarioCafeteria.setFilter(QStringLiteral("SEMANA = %1").arg(semana));
    m_calendarioCafeteria.setFiltered(true);
    m_calendarioCafeteria.first();
}

void DmSistema::quitaFiltro()
{
    m_calendarioCafeteria.setFilter(QString());
    m_calendarioCafeteria.setFiltered(false);
}

QStringList DmSistema::cargaEstacionesCafeteria(bool filtro)
{
    m_estacionesCafe.setData(servidorSistema().getSistListEstaciones(OleVariant(filtro)).toByteArray());
    QStringList lista;
    for (m_estacionesCafe.first(); !m_estacionesCafe.eof(); m_estacionesCafe.next()) {
        lista << cafTexto(m_estacionesCafe, "DI_NOMBRE");
    }
    return lista;
}

QStringList DmSistema::cargaEstacionesConfiguradas()
{
    m_estacionesCafe.setData(servidorSistema().getSistLstDispositivos(contexto().empresa()).toByteArray());
    // Expands to "DI_TIPO = 1 and STATUS = 1", the cafeteria stations that the device catalogue
    // marks as configured.
    m_estacionesCafe.setFilter(QStringLiteral("DI_TIPO = %1 and STATUS = %2").arg(kCafTipoCafeteria).arg(1));
    m_estacionesCafe.setFiltered(true);
    QStringList lista;
    for (m_estacionesCafe.first(); !m_estacionesCafe.eof(); m_estacionesCafe.next()) {
        lista << cafTexto(m_estacionesCafe, "DI_NOMBRE");
    }
    // cargaEstacionesCafeteria loads the same data set and sets no filter of its own; if this one
    // stayed on, it would cut that list short.
    m_estacionesCafe.setFiltered(false);
    return lista;
}

void DmSistema::instalaCafeteria()
{
    nombra(m_configuracionCafeteria, "cdsConfiguracionCafeteria");
    nombra(m_calendarioCafeteria, "cdsCalendarioCafeteria");
    nombra(m_estacionesCafe, "cdsEstacionesCafe");
    m_configuracionCafeteria.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        OleVariant calendario;
        // The configuration is the call's result and the calendar comes back through the second
        // argument, so both sets belong to the same station, m_cafIdentificador.
        const OleVariant config = servidorSistema().getConfigCafeteria(m_cafIdentificador, calendario);
        ds.setData(config.toByteArray());
        ds.setIndexFieldNames(QStringLiteral("CF_NOMBRE"));
        m_calendarioCafeteria.setData(calendario.toByteArray());
        // Ordering by the text of HORA follows the clock because hours carry a leading zero:
        // "0730" comes before "1200".
        m_calendarioCafeteria.setIndexFieldNames(QStringLiteral("HORA"));
    };
    m_configuracionCafeteria.alCrearCampos = [](VelaClientDataSet &ds) {
        if (ds.findField(QStringLiteral("CF_CHECK_S")) != nullptr) {
            ds.listaFija(QStringLiteral("CF_CHECK_S"), ListasFijas::lfChecadasSimultaneas);
        }
    };
    m_configuracionCafeteria.events().onNewRecord = [this](ClientDataSet &ds) {
        // The name is taken from the current row of the device list, so that list must stand on
        // the station being configured when the row is added.
        cafAsigna(ds, "CF_NOMBRE", OleVariant(cafTexto(cdsSistLstDispositivos(), "DI_NOMBRE")));
        cafAsigna(ds, "DI_TIPO", OleVariant(kCafTipoCafeteria));
        cafAsigna(ds, "CF_TIP_COM", OleVariant(1));
        // The nine meal names serve the calendar's ACCION values 0 to 8, which look them up by
        // number plus one.
        for (int i = 1; i <= 9; ++i) {
            ds.field(QStringLiteral("CF_TCOM_%1").arg(i))
                .setAsString(QStringLiteral("Tipo de Comida #%1").arg(i));
        }
        for (const char *si : {"CF_FOTO", "CF_COM", "CF_SIG_COM", "CF_TECLADO", "CF_A_PRINT", "CF_A_CANC"}) {
            cafAsigna(ds, si, OleVariant(QStringLiteral("S")));
        }
        for (const char *no : {"CF_PRE_TIP", "CF_PRE_QTY", "CF_REINICI"}) {
            cafAsigna(ds, no, OleVariant(QStringLiteral("N")));
        }
        cafAsigna(ds, "CF_GAFETE", OleVariant(m_gafeteAdministrador));
        cafAsigna(ds, "CF_BANNER", OleVariant(QStringLiteral("Vireo, S.A. de C.V.")));
        cafAsigna(ds, "CF_VELOCI", OleVariant(5));
        cafAsigna(ds, "CF_T_ESP", OleVariant(60));
        cafAsigna(ds, "CF_CHECK_S", OleVariant(0));
    };
    // The send handler posts before it calls the server, so a throw here stops the whole save. The
    // field at fault gets the focus first. For the clearing time, 2 is refused and 3 is accepted.
    m_configuracionCafeteria.events().beforePost = [this](ClientDataSet &ds) {
        Field &nombre = ds.field(QStringLiteral("CF_NOMBRE"));
        if (nombre.asString().trimmed().isEmpty()) {
            ds.focusField(nombre);
            throw DataSetError(QStringLiteral("El nombre de la Estación no debe quedar vacio"));
        }
        Field &limpiar = ds.field(QStringLiteral("CF_T_ESP"));
        if (limpiar.asInteger() < kCafMinimoLimpiar) {
            ds.focusField(limpiar);
            throw DataSetError(
                QStringLiteral("El valor para limpiar pantalla no debe ser menor a %1 segundos")
                    .arg(kCafMinimoLimpiar));
        }
        // Written on each post that gets this far, even if the user touched the calendar alone,
        // since that change puts this row in edit too.
        cafAsigna(ds, "CF_CAMBIOS", OleVariant(QStringLiteral("S")));
        // Only the open configuration window holds these three values; otherwise (the copy
        // wizard) the row's own stand.
        if (m_controlesCafeteria != nullptr) {
            bool numero = false;
            // Parsed before any of the three values is assigned, so a bad entry leaves them as
            // they were: " 2 " gives 2, while "x" or blank throws.
            const int tipo = m_controlesCafeteria->tipoComida().trimmed().toInt(&numero);
            if (!numero) {
                throw DataSetError(QStringLiteral("'%1' no es un valor entero válido")
                                       .arg(m_controlesCafeteria->tipoComida()));
            }
            cafAsigna(ds, "CF_VELOCI", OleVariant(m_controlesCafeteria->velocidad()));
            cafAsigna(ds, "CF_TIP_COM", OleVariant(tipo));
            cafAsigna(
                ds, "CF_TECLADO",
                OleVariant(m_controlesCafeteria->usaTeclado() ? QStringLiteral("S") : QStringLiteral("N")));
        }
    };
    m_configuracionCafeteria.alEnviarDatos = [this](VelaClientDataSet &ds) {
        // The order matters: the calendar's beforePost copies CF_NOMBRE from the configuration
        // row, so that row is checked and posted first. Both posts precede the counts, so that
        // rows still being edited are included.
        ds.postData();
        m_calendarioCafeteria.postData();
        const bool cambiosConfig = ds.changeCount() > 0;
        const bool cambiosCalendario = m_calendarioCafeteria.changeCount() > 0;
        if (!cambiosConfig && !cambiosCalendario) {
            return;
        }
        int errores = ds.changeCount();
        int erroresCalendario = m_calendarioCafeteria.changeCount();
        OleVariant valor;
        const OleVariant resultado = servidorSistema().grabaConfigCafeteria(
            contexto().empresa(), ds.deltaNull(), m_calendarioCafeteria.deltaNull(), errores,
            erroresCalendario, valor);
        // The result answers for the configuration and valor for the calendar. A set that had no
        // changes counts as good without being reconciled, and the calendar is reconciled even
        // when the configuration failed.
        const bool configBien = !cambiosConfig || ds.reconciliar(resultado);
        const bool calendarioBien = !cambiosCalendario || m_calendarioCafeteria.reconciliar(valor);
        if (configBien && calendarioBien) {
            ds.refrescar();
            return;
        }
        // While either set still has changes after a failed save, the configuration row goes back
        // to edit, so the pair stays open for another attempt.
        if ((ds.changeCount() > 0 || m_calendarioCafeteria.changeCount() > 0) && !ds.isEmpty() &&
            !cafEditando(ds)) {
            ds.edit();
        }
    };

    m_calendarioCafeteria.alCrearCampos = [this](VelaClientDataSet &ds) {
        if (Field *hora = ds.findField(QStringLiteral("HORA"))) {
            hora->setEditMask(QStringLiteral("!90:00;0"));
            // The colon exists for display alone: "0730" shows as "07:30", text of another length
            // shows unchanged, and the editor gets the stored digits.
            hora->events().onGetText = [](const Field &f, bool mostrar) {
                const QString valor = f.isNull() ? QString() : f.asString();
                return mostrar && valor.size() == 4 ? valor.left(2) + QLatin1Char(':') + valor.mid(2) : valor;
            };
            hora->events().onSetText = [](Field &f, const QString &texto) {
                const QString hora = normalizaHoraCafeteria(texto);
                // Hours up to 47 are accepted, so "4759" passes and "4800" is refused. Comparing
                // as text works for digits because both sides have two, with leading zeros. Typing
                // "475" becomes "0475" and is refused for its minutes.
                if (hora.left(2) >= QLatin1String("48") || hora.mid(2, 2) >= QLatin1String("60")) {
                    throw DataSetError(
                        QStringLiteral("Hora \"%1:%2\" Inválida").arg(hora.left(2), hora.mid(2, 2)));
                }
                f.setAsString(hora);
            };
        }
        if (Field *accion = ds.findField(QStringLiteral("ACCION"))) {
            // For display, 0 reads CF_TCOM_1 of the configuration row and 8 reads CF_TCOM_9; from
            // 9 on, the number goes unchanged to the fixed list. The editor gets the bare number.
            accion->events().onGetText = [this](const Field &f, bool mostrar) {
                if (f.isNull()) {
                    return QString();
                }
                const int valor = f.asInteger();
                if (!mostrar) {
                    return QString::number(valor);
                }
                if (valor <= kCafUltimaComida) {
                    return cafTexto(m_configuracionCafeteria,
                                    QStringLiteral("CF_TCOM_%1").arg(valor + 1).toLatin1().constData());
                }
                return obtieneElemento(ListasFijas::lfCafeCalendario, valor);
            };
        }
        for (const char *bandera : {"CONTADOR", "SYNC"}) {
            if (Field *f = ds.findField(QString::fromLatin1(bandera))) {
                f->events().onGetText = [](const Field &campo, bool mostrar) {
                    const QString valor = campo.isNull() ? QString() : campo.asString();
                    return mostrar && !valor.isEmpty() ? boolATextoSiNo(valor == QLatin1String("S")) : valor;
                };
            }
        }
        if (Field *sync = ds.findField(QStringLiteral("SYNC"))) {
            sync->events().onSetText = [](Field &f, const QString &texto) {
                f.setAsString(texto.toUpper() == QLatin1String("S") ? QStringLiteral("S")
                                                                    : QStringLiteral("N"));
            };
        }
        if (ds.findField(QStringLiteral("SEMANA")) != nullptr) {
            ds.listaFija(QStringLiteral("SEMANA"), ListasFijas::lfDiasCafeteria);
        }
    };
    m_calendarioCafeteria.events().onNewRecord = [](ClientDataSet &ds) {
        cafAsigna(ds, "CONTADOR", OleVariant(QStringLiteral("N")));
        cafAsigna(ds, "SYNC", OleVariant(QStringLiteral("N")));
    };
    // Station, kind and SEMANA are stamped at post time over whatever the row held, so the
    // configuration row must already have its name.
    m_calendarioCafeteria.events().beforePost = [this](ClientDataSet &ds) {
        cafAsigna(ds, "CF_NOMBRE", OleVariant(cafTexto(m_configuracionCafeteria, "CF_NOMBRE")));
        cafAsigna(ds, "DI_TIPO", OleVariant(kCafTipoCafeteria));
        cafAsigna(ds, "SEMANA", OleVariant(m_semanaCalendario));
    };
    // Any change of the calendar makes the configuration's save send it.
    const auto editaConfiguracion = [this](ClientDataSet &) {
        if (!cafEditando(m_configuracionCafeteria) && !m_configuracionCafeteria.isEmpty()) {
            m_configuracionCafeteria.edit();
        }
    };
    m_calendarioCafeteria.events().afterInsert = editaConfiguracion;
    m_calendarioCafeteria.events().afterEdit = editaConfiguracion;
    m_calendarioCafeteria.events().afterDelete = [this](ClientDataSet &) {
        if (m_configuracionCafeteria.state() == DataSetState::Browse && !m_configuracionCafeteria.isEmpty()) {
            m_configuracionCafeteria.edit();
        }
    };
}

} // namespace cardo
