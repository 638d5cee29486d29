#include "catalogos/turnos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/turnos_reglas.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <cmath>

namespace cardo {

static const char *const kTurnosCodigoEspacios = "Código De Turno No Puede Contener Espacios";
static const char *const kTurnosVacacionesNegativas =
    "Las Vacaciones Proporcionales A Los %1 No Pueden Ser Negativas";
static const char *const kTurnosSinInformacion = "No se Tiene Información del Turno: ";
static const char *const kFestivoIntercambioVacio = "La Fecha de Intercambio No Puede Quedar Vacía";
static const char *const kFestivoAnioDiferente =
    "El año de vigencia es diferente al del sistema. ¿ Desea Continuar ?";
static const char *const kFestivoIntercambioAnio =
    "El año de la fecha de intercambio es diferente al año de la fecha del festivo. ¿Desea continuar? ";
static const char *const kFestivoTodos = "Todos";

static Field &turnosCampo(ClientDataSet &ds, const char *nombre)
{
    return ds.field(QString::fromLatin1(nombre));
}

// Each post and each delete of a data set reaches the server at once.
static void turnosEnviaAlMomento(ClientDataSet &c)
{
    auto &d = static_cast<VelaClientDataSet &>(c);
    if (!d.enviando()) {
        d.enviar();
    }
}

Turnos::Turnos(VelaLookupDataSet &turnos, VelaLookupDataSet &horarios, VelaLookupDataSet &festivos,
               ContextoTurnos contexto)
    : m_turnos(turnos)
    , m_horarios(horarios)
    , m_festivos(festivos)
    , m_contexto(std::move(contexto))
{
    instalaTurnos();
    instalaHorarios();
    instalaFestivos();
}

void Turnos::instalaTurnos()
{
    VelaLookupDataSet &t = m_turnos;
    t.setLookupKeyField(QStringLiteral("TU_CODIGO"));
    t.setLookupDescriptionField(QStringLiteral("TU_DESCRIP"));
    t.setLookupActivoField(QStringLiteral("TU_ACTIVO"));
    t.setUsaCache(true);
    t.alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(APIClienteCatalogos::getSingleton().getTurnos(m_contexto.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TU_CODIGO"));
    };
    t.alCrearCampos = [this](VelaClientDataSet &d) {
        d.maskPesos(QStringLiteral("TU_JORNADA"));
        d.listaFija(QStringLiteral("TU_HORARIO"), ListasFijas::lfTipoTurno);
        d.listaFija(QStringLiteral("TU_TIP_JOR"), ListasFijas::lfTipoJornada);
        for (int n = 1; n <= 7; ++n) {
            d.listaFija(QStringLiteral("TU_TIP_%1").arg(n), ListasFijas::lfStatusAusencia);
        }
        if (Field *codigo = d.findField(QStringLiteral("TU_CODIGO"))) {
            codigo->events().onValidate = [](Field &f) {
                if (f.asString().contains(QLatin1Char(' '))) {
                    throw DataSetError(QString::fromUtf8(kTurnosCodigoEspacios));
                }
            };
        }
        if (Field *dias = d.findField(QStringLiteral("TU_DIAS"))) {
            // A working day is worth 1.2 vacation days in a five-day week, 1 otherwise.
            dias->events().onChange = [&d](Field &f) {
                turnosCampo(d, "TU_VACA_HA").setAsFloat(f.asInteger() == 5 ? 1.2 : 1.0);
            };
        }
        if (Field *patron = d.findField(QStringLiteral("TU_RIT_PAT"))) {
            patron->events().onChange = [this, &d](Field &f) {
                Field &inicio = turnosCampo(d, "TU_RIT_INI");
                const bool hayPatron = !f.asString().trimmed().isEmpty();
                if (hayPatron && inicio.asDateTime().isEmpty()) {
                    inicio.setValue(OleVariant(m_contexto.hoy ? m_contexto.hoy() : DateTime()));
                } else if (!hayPatron && !inicio.asDateTime().isEmpty()) {
                    inicio.setValue(OleVariant(DateTime()));
                }
            };
        }
    };
    t.events().onNewRecord = [](ClientDataSet &d) {
        const struct
        {
            const char *campo;
            double valor;
        } numeros[] = {{"TU_DIAS", 5},    {"TU_JORNADA", 48},  {"TU_DOBLES", 9},  {"TU_HORARIO", 0},
                       {"TU_TIP_JOR", 1}, {"TU_TIP_1", 0},     {"TU_TIP_2", 0},   {"TU_TIP_3", 0},
                       {"TU_TIP_4", 0},   {"TU_TIP_5", 0},     {"TU_TIP_6", 1},   {"TU_TIP_7", 2},
                       {"TU_DOMINGO", 0}, {"TU_VACA_HA", 1.2}, {"TU_VACA_SA", 0}, {"TU_VACA_DE", 0}};
        for (const auto &n : numeros) {
            if (Field *f = d.findField(QString::fromLatin1(n.campo))) {
                f->setAsFloat(n.valor);
            }
        }
        turnosCampo(d, "TU_FESTIVO").setAsString(QStringLiteral("N"));
        turnosCampo(d, "TU_ACTIVO").setAsString(QStringLiteral("S"));
    };
    t.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("TU_CODIGO"));
        QString etiqueta;
        for (const auto &[campo, texto] :
             {std::pair{"TU_VACA_HA", "Días Hábiles"}, std::pair{"TU_VACA_SA", "Sábados"},
              std::pair{"TU_VACA_DE", "Descansos/Festivos"}}) {
            if (turnosCampo(d, campo).asFloat() < 0) {
                etiqueta = QString::fromUtf8(texto);
            }
        }
        if (!etiqueta.isEmpty()) {
            throw DataSetError(QString::fromUtf8(kTurnosVacacionesNegativas).arg(etiqueta));
        }
    };
    t.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() <= 0 || !m_contexto.grabaCatalogo) {
            return;
        }
        if (m_contexto.grabaCatalogo(d) == 0 && !d.huboErrores() && m_contexto.setDataChange) {
            m_contexto.setDataChange(kEntidadTurno);
        }
    };
    t.events().afterDelete = turnosEnviaAlMomento;
}

void Turnos::instalaHorarios()
{
    VelaLookupDataSet &h = m_horarios;
    h.setLookupKeyField(QStringLiteral("HO_CODIGO"));
    h.setLookupDescriptionField(QStringLiteral("HO_DESCRIP"));
    h.setLookupActivoField(QStringLiteral("HO_ACTIVO"));
    h.setUsaCache(true);
    h.alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(APIClienteCatalogos::getSingleton().getHorarios(m_contexto.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("HO_CODIGO"));
    };
    h.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskHoras(QStringLiteral("HO_JORNADA"));
        d.maskTime(QStringLiteral("HO_INTIME"));
        d.maskTime(QStringLiteral("HO_OUTTIME"));
        d.listaFija(QStringLiteral("HO_TIPO"), ListasFijas::lfTipoHorario);
    };
    h.events().onNewRecord = [](ClientDataSet &d) {
        const struct
        {
            const char *campo;
            const char *texto;
        } textos[] = {{"HO_ACTIVO", "S"},     {"HO_INTIME", "0800"},  {"HO_PARES", "N"},
                      {"HO_OUTTIME", "1700"}, {"HO_LASTOUT", "0300"}, {"HO_CHK_EAT", "N"},
                      {"HO_IGN_EAT", "N"},    {"HO_ADD_EAT", "N"},    {"HO_OUT_EAT", "1200"},
                      {"HO_IN_EAT", "1300"}};
        for (const auto &t : textos) {
            turnosCampo(d, t.campo).setAsString(QString::fromLatin1(t.texto));
        }
        const struct
        {
            const char *campo;
            double valor;
        } numeros[] = {{"HO_TIPO", 1},     {"HO_IN_TEMP", 90},  {"HO_IN_TARD", 5}, {"HO_OU_TEMP", 0},
                       {"HO_OU_TARD", 30}, {"HO_JORNADA", 8},   {"HO_DOBLES", 3},  {"HO_EXT_FIJ", 0},
                       {"HO_COMER", 60},   {"HO_MIN_EAT", 240}, {"HO_EXT_COM", 0}, {"HO_EXT_MIN", 0},
                       {"HO_TIP_JT", 0}};
        for (const auto &n : numeros) {
            if (Field *f = d.findField(QString::fromLatin1(n.campo))) {
                f->setAsFloat(n.valor);
            }
        }
    };
    h.events().beforePost = [](ClientDataSet &d) {
        DmCatalogos::validaCodigo(d, QStringLiteral("HO_CODIGO"));
        double horas = 0;
        try {
            horas = jornadaHorario(turnosCampo(d, "HO_INTIME").asString(),
                                   turnosCampo(d, "HO_OUTTIME").asString(),
                                   turnosCampo(d, "HO_COMER").asInteger());
        } catch (const ValidationError &e) {
            turnosCampo(d, "HO_OUTTIME").focusControl();
            throw DataSetError(e.message());
        }
        turnosCampo(d, "HO_JORNADA").setAsFloat(horas);
        const int tipo = turnosCampo(d, "HO_TIPO").asInteger();
        if (tipo < 0 || tipo > 2) {
            turnosCampo(d, "HO_PARES").setAsString(QStringLiteral("N"));
        }
    };
    h.events().afterPost = turnosEnviaAlMomento;
    h.events().afterDelete = turnosEnviaAlMomento;
}

void Turnos::instalaFestivos()
{
    VelaLookupDataSet &fe = m_festivos;
    fe.setLookupKeyField(QStringLiteral("TU_CODIGO"));
    fe.setLookupDescriptionField(QStringLiteral("FE_DESCRIP"));
    fe.setUsaCache(false);
    fe.alCrearCampos = [this](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("FE_CAMBIO"));
        d.listaFija(QStringLiteral("FE_TIPO"), ListasFijas::lfTipoFestivo);
        if (Field *mes = d.findField(QStringLiteral("FE_MES"))) {
            mes->events().onGetText = [](const Field &f, bool displayText) {
                if (!displayText) {
                    return f.asString();
                }
                return nombreMesFestivo(f.asInteger());
            };
        }
        if (Field *cambio = d.findField(QStringLiteral("FE_CAMBIO"))) {
            const auto fechaCambio = cambio->events().onGetText;
            cambio->events().onGetText = [&d, fechaCambio](const Field &f, bool displayText) {
                if (turnosCampo(d, "FE_TIPO").asInteger() == 0) {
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
                if (turnosCampo(d, "FE_MES").asInteger() == 0 || f.asInteger() != 0) {
                    return QString::number(f.asInteger());
                }
                return QString::fromUtf8(kFestivoTodos);
            };
        }
        if (Field *tipo = d.findField(QStringLiteral("FE_TIPO"))) {
            tipo->events().onChange = [this, &d](Field &f) {
                Field &cambio = turnosCampo(d, "FE_CAMBIO");
                if (f.asInteger() == 1 && cambio.asDateTime().isEmpty()) {
                    cambio.setValue(
                        OleVariant(m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime()));
                    cambio.focusControl();
                }
            };
        }
    };
    fe.alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(APIClienteCatalogos::getSingleton()
                      .getFestTurno(m_contexto.empresa(), m_turnoFestivo,
                                    m_contexto.yearDefault ? m_contexto.yearDefault() : 0)
                      .toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TU_CODIGO;FE_MES;FE_DIA;FE_YEAR"));
    };
    fe.events().onNewRecord = [this](ClientDataSet &d) {
        turnosCampo(d, "TU_CODIGO").setAsString(m_turnoFestivo);
        turnosCampo(d, "FE_MES").setAsInteger(1);
        turnosCampo(d, "FE_DIA").setAsInteger(1);
        turnosCampo(d, "FE_YEAR").setAsInteger(0);
        turnosCampo(d, "FE_TIPO").setAsInteger(0);
    };
    fe.events().beforePost = [this](ClientDataSet &d) {
        const int mes = turnosCampo(d, "FE_MES").asInteger();
        const int year = turnosCampo(d, "FE_YEAR").asInteger();
        if (const std::optional<QString> error =
                errorFechaFestivo(mes, turnosCampo(d, "FE_DIA").asInteger(), year)) {
            turnosCampo(d, mes < 1 || mes > 12 ? "FE_MES" : "FE_DIA").focusControl();
            throw DataSetError(*error);
        }
        Field &cambio = turnosCampo(d, "FE_CAMBIO");
        const int tipo = turnosCampo(d, "FE_TIPO").asInteger();
        if (tipo == 1 && cambio.asDateTime().isEmpty()) {
            cambio.focusControl();
            throw DataSetError(QString::fromUtf8(kFestivoIntercambioVacio));
        }
        if (tipo == 0 && !cambio.isNull()) {
            cambio.clear();
        }
        const int activo = m_contexto.yearDefault ? m_contexto.yearDefault() : 0;
        if (year != 0 && year != activo && !dsDialogoAtencion(QString::fromUtf8(kFestivoAnioDiferente))) {
            throw SilentAbort();
        }
        if (tipo == 1 && anioDeFecha(cambio.asDateTime()) != year &&
            !dsDialogoAtencion(QString::fromUtf8(kFestivoIntercambioAnio))) {
            throw SilentAbort();
        }
    };
    fe.events().afterPost = [this](ClientDataSet &) { marcaFestivoTurno(); };
    fe.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() <= 0 || !m_contexto.grabaCatalogo) {
            return;
        }
        if (m_contexto.grabaCatalogo(d) != 0 || d.huboErrores()) {
            return;
        }
        const QList<OleVariant> llave = {turnosCampo(d, "TU_CODIGO").value(),
                                         turnosCampo(d, "FE_MES").value(), turnosCampo(d, "FE_DIA").value(),
                                         turnosCampo(d, "FE_YEAR").value()};
        d.refrescar();
        d.locate(QStringLiteral("TU_CODIGO;FE_MES;FE_DIA;FE_YEAR"), llave);
    };
    fe.events().afterDelete = turnosEnviaAlMomento;
}

void Turnos::marcaFestivoTurno()
{
    if (m_turnoFestivo == QLatin1String(kTurnoGeneral) || !m_turnos.isActive() || m_turnos.isEmpty()) {
        return;
    }
    const QString marca = m_festivos.isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
    Field &festivo = turnosCampo(m_turnos, "TU_FESTIVO");
    if (festivo.asString() == marca) {
        return;
    }
    if (m_turnos.state() == DataSetState::Browse) {
        m_turnos.edit();
    }
    festivo.setAsString(marca);
    m_turnos.post();
}

Currency Turnos::getJornadaHorario(const QString &horario)
{
    m_horarios.conectar();
    if (!m_horarios.locate(QStringLiteral("HO_CODIGO"), OleVariant(horario))) {
        return Currency();
    }
    return Currency::fromDouble(std::round(turnosCampo(m_horarios, "HO_JORNADA").asFloat() * 10000.0) /
                                10000.0);
}

void Turnos::showCalendarioRitmo(const QString &turno)
{
    m_turnos.conectar();
    if (turnosCampo(m_turnos, "TU_CODIGO").asString() != turno &&
        !m_turnos.locate(QStringLiteral("TU_CODIGO"), OleVariant(turno))) {
        dsDialogoError(QStringLiteral("Error"), QString::fromUtf8(kTurnosSinInformacion) + turno);
        return;
    }
    const DatosRitmo datos =
        datosRitmoTurno(m_turnos, m_contexto.primerDiaSemana ? m_contexto.primerDiaSemana() : 2);
    if (m_contexto.muestraCalendario) {
        m_contexto.muestraCalendario(turno, turnosCampo(m_turnos, "TU_DESCRIP").asString(), datos);
    }
}

} // namespace cardo
