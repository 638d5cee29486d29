#include "recursos/incapacidades.h"

#include "foundation/data_packet.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/grids_captura.h"
#include "recursos/instaladores.h"
#include "recursos/kardex.h"
#include "recursos/servicios_recursos.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "session/base_cliente.h"

#include <QDate>

#include <cmath>

namespace cardo {

namespace {

const QString kIncCaption = QStringLiteral("Error al Registrar Incapacidad");
const QString kIncNoAjusta = QStringLiteral("NO se Pudo Ajustar Fechas");
const QString kIncPregunta = QString::fromUtf8("¿ Desea Ajustar Fechas ?");
const QString kIncSaltos = QStringLiteral("\r\n\r\n");
constexpr char kIncGrid[] = "GridIncapaci";

std::optional<DateTime> incFechaTag(const QString &mensaje, qsizetype tag)
{
    if (tag < 0) {
        return std::nullopt;
    }
    const QDate fecha = QDate::fromString(mensaje.mid(tag + 2, 10), QStringLiteral("dd/MM/yyyy"));
    if (!fecha.isValid()) {
        return std::nullopt;
    }
    return DateTime::fromQDate(fecha);
}

void incPonDias(Field &campo, double dias)
{
    if (campo.dataType() == FieldType::Integer || campo.dataType() == FieldType::SmallInt) {
        campo.setAsInteger(int(dias));
    } else {
        campo.setAsFloat(dias);
    }
}

// The ";"-free key of a grid row: its employee and its start.
QString incLlaveGrid(ClientDataSet &row)
{
    return QStringLiteral("%1|%2")
        .arg(row.field(QStringLiteral("CB_CODIGO")).asInteger())
        .arg(row.field(QStringLiteral("IN_FEC_INI")).asDateTime().days());
}

// How many rows a delta changes.
int incCambios(const OleVariant &delta)
{
    if (!delta.isByteArray()) {
        return 0;
    }
    const PacketContent d = DataPacket::decode(delta.toByteArray());
    int cambios = 0;
    for (const DeltaStatus s : d.status) {
        cambios += s == DeltaStatus::Original ? 0 : 1;
    }
    return cambios;
}

void incPreparaLista(VelaClientDataSet &lista)
{
    if (lista.isActive()) {
        lista.emptyDataSet();
        return;
    }
    lista.init();
    lista.addIntegerField(QStringLiteral("CB_CODIGO"));
    lista.addDateTimeField(QStringLiteral("IN_FEC_INI"));
    lista.addIntegerField(QStringLiteral("IN_DIAS"));
    lista.addDateTimeField(QStringLiteral("IN_FEC_FIN"));
    lista.addDateTimeField(QStringLiteral("IN_SUA_INI"));
    lista.addDateTimeField(QStringLiteral("IN_SUA_FIN"));
    lista.addDateTimeField(QStringLiteral("IN_FEC_INI_BUS"));
    lista.createTempDataset();
}

AjusteEncimado incAjuste(DmRecursos &dm)
{
    AjusteEncimado ajuste;
    ajuste.prefijo = QStringLiteral("IN_");
    ajuste.caption = kIncCaption;
    ajuste.lista = &dm.cdsListaConflicto();
    ajuste.escoge = dm.estado<EstadoIncapacidades>().escogeAjustar;
    return ajuste;
}

} // namespace

std::optional<EncimadoServidor> leeEncimado(const QString &mensaje)
{
    const qsizetype tag1 = mensaje.indexOf(QLatin1String("@1"));
    const std::optional<DateTime> inicio = incFechaTag(mensaje, tag1);
    const std::optional<DateTime> regreso = incFechaTag(mensaje, mensaje.indexOf(QLatin1String("@2")));
    if (!inicio || !regreso) {
        return std::nullopt;
    }
    return EncimadoServidor{.texto = mensaje.left(tag1),
                            .inicio = *inicio,
                            .regreso = *regreso,
                            .acortaOtra = mensaje.contains(QLatin1String("@3"))};
}

ReconcileAction ajustaAusenciaEncimada(ClientDataSet &row, const ReconcileError &error,
                                       const AjusteEncimado &ajuste, PasesAusencia &pases)
{
    pases.cancelaAjuste = true;
    const std::optional<EncimadoServidor> encimado = leeEncimado(error.message);
    if (!encimado) {
        dsDialogoError(ajuste.caption, error.message);
        return ReconcileAction::Abort;
    }
    // The server keeps refusing what was adjusted: the loop ends here with its reason.
    if (pases.ultimoPase) {
        dsDialogoError(ajuste.caption, encimado->texto);
        return ReconcileAction::Abort;
    }
    Field &fInicio = row.field(ajuste.prefijo + QStringLiteral("FEC_INI"));
    Field &fRegreso = row.field(ajuste.prefijo + QStringLiteral("FEC_FIN"));
    DateTime inicio = fInicio.asDateTime();
    DateTime regreso = fRegreso.asDateTime();
    bool ajustaNueva = true;
    if (ajuste.lista != nullptr && encimado->acortaOtra && inicio > encimado->inicio && ajuste.escoge) {
        const std::optional<bool> eleccion =
            ajuste.escoge(ajuste.caption, encimado->texto + kIncSaltos, encimado->inicio, inicio);
        if (!eleccion) {
            return ReconcileAction::Abort;
        }
        ajustaNueva = *eleccion;
    } else if (!dsDialogoErrorConfirma(ajuste.caption, encimado->texto + kIncSaltos + kIncPregunta)) {
        return ReconcileAction::Abort;
    }
    if (ajustaNueva) {
        if (inicio >= encimado->inicio) {
            inicio = encimado->regreso;
        } else {
            regreso = encimado->inicio;
        }
        const double dias = std::floor(regreso - inicio);
        if (dias <= 0) {
            dsDialogoError(ajuste.caption, kIncNoAjusta);
            return ReconcileAction::Abort;
        }
        row.edit();
        fInicio.setAsDateTime(inicio);
        Field &fDias = row.field(ajuste.prefijo + QStringLiteral("DIAS"));
        incPonDias(fDias, dias);
        fRegreso.setAsDateTime(inicio + dias);
        if (Field *sua = row.findField(ajuste.prefijo + QStringLiteral("SUA_INI"))) {
            sua->setAsDateTime(inicio);
            row.field(ajuste.prefijo + QStringLiteral("SUA_FIN")).setAsDateTime(inicio + dias);
        }
        if (ajuste.diasHabiles) {
            incPonDias(fDias, ajuste.diasHabiles(row.field(QStringLiteral("CB_CODIGO")).asInteger(), inicio,
                                                 inicio + dias));
        }
        row.post();
    } else {
        DateTime otroInicio = encimado->inicio;
        DateTime otroRegreso = encimado->regreso;
        if (inicio >= otroInicio) {
            otroRegreso = inicio;
        } else {
            otroInicio = regreso;
        }
        const double dias = std::floor(otroRegreso - otroInicio);
        if (dias <= 0) {
            dsDialogoError(ajuste.caption, kIncNoAjusta);
            return ReconcileAction::Abort;
        }
        ClientDataSet &lista = *ajuste.lista;
        lista.append();
        lista.field(QStringLiteral("CB_CODIGO"))
            .setAsInteger(row.field(QStringLiteral("CB_CODIGO")).asInteger());
        lista.field(QStringLiteral("IN_FEC_INI")).setAsDateTime(otroInicio);
        lista.field(QStringLiteral("IN_DIAS")).setAsInteger(int(dias));
        lista.field(QStringLiteral("IN_FEC_FIN")).setAsDateTime(otroInicio + dias);
        lista.field(QStringLiteral("IN_SUA_INI")).setAsDateTime(otroInicio);
        lista.field(QStringLiteral("IN_SUA_FIN")).setAsDateTime(otroInicio + dias);
        lista.field(QStringLiteral("IN_FEC_INI_BUS")).setAsDateTime(encimado->inicio);
        lista.post();
    }
    pases.cancelaAjuste = false;
    ++pases.corregidos;
    return ReconcileAction::Correct;
}

bool enviaAusencia(VelaClientDataSet &ds, PasesAusencia &p,
                   const std::function<OleVariant(const OleVariant &delta, int &errores)> &graba,
                   int &errores)
{
    int limite = 1;
    bool escrito = false;
    for (;;) {
        p.corregidos = 0;
        p.cancelaAjuste = false;
        const OleVariant delta = ds.deltaNull();
        const int enviados = incCambios(delta);
        errores = 0;
        const OleVariant respuesta = graba(delta, errores);
        ++p.pases;
        if (p.pases == 1) {
            limite = errores + 1;
        }
        escrito = escrito || errores < enviados;
        p.ultimoPase = p.pases >= limite;
        if (ds.reconciliar(respuesta) || p.cancelaAjuste || p.corregidos == 0 || p.ultimoPase) {
            return escrito;
        }
    }
}

void instalaEdicionAusencia(DmRecursos &dm, VelaClientDataSet &his, std::function<void()> abre,
                            const QString &tipoKardex)
{
    his.alModificar = [&dm, abre, tipoKardex](VelaClientDataSet &) {
        abre();
        dm.kardex().refrescaKardex(tipoKardex);
    };
    his.alBorrar = [&dm, tipoKardex](VelaClientDataSet &d) {
        if (d.isEmpty() || !dsDialogoAtencion(QString::fromUtf8("¿ Desea Borrar Este Registro ?"))) {
            return;
        }
        d.deleteRecord();
        d.enviar();
        d.refrescar();
        dm.kardex().refrescaKardex(tipoKardex);
    };
}

EstadoIncapacidades &IncapacidadesRecursos::estado() const
{
    return m_dm.estado<EstadoIncapacidades>();
}

QString IncapacidadesRecursos::getFiltroIncapacidad()
{
    return QStringLiteral("TB_INCIDEN = %1").arg(kClaseIncapacidad);
}

void IncapacidadesRecursos::editarGridIncapaci()
{
    VelaClientDataSet &grid = m_dm.cdsGridIncapaci();
    if (grid.isActive()) {
        grid.emptyDataSet();
        grid.mergeChangeLog();
    } else {
        grid.conectar();
    }
    estado().rechazosGrid.clear();
    {
        const ModoLookupEmpleado modo(m_dm.estado<GridsCaptura>(), TipoLookupEmpleado::eLookEmpGeneral);
        if (estado().abreGrid) {
            estado().abreGrid();
        } else {
            abreGridRecursos(m_dm, kIncGrid, OleVariant(true));
        }
        grid.postData();
        if (grid.changeCount() == 0) {
            m_dm.avisa({kEntidadIncapacidades});
            m_dm.cdsHisIncapaci().setDataChange();
        } else {
            grid.cancelUpdates();
        }
    }
    if (m_dm.contexto().reconectaFormaActiva) {
        m_dm.contexto().reconectaFormaActiva();
    }
}

QString IncapacidadesRecursos::mensajeRenglonGrid() const
{
    VelaClientDataSet &grid = m_dm.cdsGridIncapaci();
    if (!grid.isActive() || grid.isEmpty()) {
        return QString();
    }
    return estado().rechazosGrid.value(incLlaveGrid(grid));
}

void IncapacidadesRecursos::envia(VelaClientDataSet &ds)
{
    EstadoIncapacidades &e = estado();
    const bool esGrid = &ds == &m_dm.cdsGridIncapaci();
    PasesAusencia &p = e.pases;
    p = PasesAusencia();
    ds.postData();
    if (esGrid) {
        podaGridCaptura(ds);
        e.rechazosGrid.clear();
    }
    if (ds.changeCount() == 0) {
        return;
    }
    VelaClientDataSet &lista = m_dm.cdsListaConflicto();
    incPreparaLista(lista);
    int errores = 0;
    bool escrito = enviaAusencia(
        ds, p,
        [this, &lista](const OleVariant &delta, int &n) {
            return m_dm.servidor().grabaIncapacidad(m_dm.empresa(), delta, n,
                                                    OleVariant::fromByteArray(lista.data()));
        },
        errores);
    escrito = escrito || !lista.isEmpty();
    if (!escrito) {
        return;
    }
    RefrescoKardex &refresco = m_dm.refrescoKardex();
    refresco.set();
    VelaClientDataSet &his = m_dm.cdsHisIncapaci();
    if (errores == 0 && !lista.isEmpty() && his.isActive()) {
        const DateTime inicio =
            ds.isEmpty() ? DateTime() : ds.field(QStringLiteral("IN_FEC_INI")).asDateTime();
        his.refrescar();
        his.locate(QStringLiteral("IN_FEC_INI"), OleVariant(inicio));
    }
    // No kardex screen waits on the grid's save: it is taken here, so that no later kardex
    // deletion mistakes it for its own; the kardex and the history read again instead.
    if (esGrid && refresco.consume()) {
        m_dm.cdsHisKardex().setDataChange();
        his.setDataChange();
    }
}

void IncapacidadesRecursos::asignaDataTemporal()
{
    EstadoIncapacidades &e = estado();
    VelaClientDataSet &his = m_dm.cdsHisIncapaci();
    e.copia = std::make_shared<ClientDataSet>();
    if (his.isActive()) {
        e.copia->setData(his.data());
    }
}

void IncapacidadesRecursos::antesDePost(ClientDataSet &ds)
{
    const auto &c = m_dm.contexto();
    if (ds.field(QStringLiteral("IN_FEC_INI")).asDateTime().isEmpty()) {
        throw DataSetError(QString::fromUtf8("Fecha de Inicio de Incapacidad no puede quedar Vacía"));
    }
    const int dias = ds.field(QStringLiteral("IN_DIAS")).asInteger();
    if (dias < 1) {
        throw DataSetError(QStringLiteral("Dias de Incapacidad debe ser mayor a 0"));
    }
    if (ds.field(QStringLiteral("IN_TIPO")).asString().trimmed().isEmpty()) {
        throw DataSetError(QString::fromUtf8("Tipo de Incapacidad no puede quedar vacío"));
    }
    if (ds.field(QStringLiteral("IN_FIN")).asInteger() != 2) {
        ds.field(QStringLiteral("IN_TASA_IP")).setAsFloat(0);
    }
    if (dias < ds.field(QStringLiteral("IN_DIASSUB")).asInteger() &&
        !dsDialogoAtencion(
            QString::fromUtf8(
                "Los días a subsidiar son mayores a los días de Incapacidad%1¿ Desea Continuar ?")
                .arg(QStringLiteral("\r\n")))) {
        throw SilentAbort();
    }
    ds.field(QStringLiteral("US_CODIGO")).setAsInteger(c.usuario ? c.usuario() : 0);
    ds.field(QStringLiteral("IN_CAPTURA")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
    if (ds.field(QStringLiteral("IN_MOTIVO")).asInteger() != 1) {
        return;
    }
    // A follow-up disability continues an initial or follow-up one of its type that returns on
    // its start.
    const DateTime inicio = ds.field(QStringLiteral("IN_FEC_INI")).asDateTime();
    const QString tipo = ds.field(QStringLiteral("IN_TIPO")).asString();
    bool hay = false;
    if (const std::shared_ptr<ClientDataSet> copia = estado().copia; copia && copia->isActive()) {
        copia->first();
        while (!hay && !copia->eof() && copia->field(QStringLiteral("IN_FEC_INI")).asDateTime() < inicio) {
            const int motivo = copia->field(QStringLiteral("IN_MOTIVO")).asInteger();
            hay = (motivo == 0 || motivo == 1) &&
                  copia->field(QStringLiteral("IN_TIPO")).asString() == tipo &&
                  copia->field(QStringLiteral("IN_FEC_FIN")).asDateTime() == inicio;
            copia->next();
        }
    }
    if (hay) {
        return;
    }
    const Field *descripcion = ds.findField(QStringLiteral("TB_ELEMENT"));
    const QString mensaje =
        QString::fromUtf8("No se encontró una Incapacidad Inicial o Subsecuente de tipo %1, que termine el "
                          "%2%3¿ Desea Continuar ?")
            .arg(descripcion == nullptr ? tipo : descripcion->asString(),
                 formatDateTime(QStringLiteral("dd/mm/yyyy"), inicio - 1), kIncSaltos);
    if (!dsDialogoAtencion(mensaje)) {
        throw SilentAbort();
    }
}

void IncapacidadesRecursos::gridCambiaEmpleado(ClientDataSet &row)
{
    const auto &c = m_dm.contexto();
    QString descripcion;
    const int empleado = row.field(QStringLiteral("CB_CODIGO")).asInteger();
    if (c.empleadoLookup && c.empleadoLookup(empleado, descripcion)) {
        row.field(QStringLiteral("PRETTYNAME")).setAsString(descripcion);
    }
    row.field(QStringLiteral("IN_FEC_INI")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
    row.field(QStringLiteral("IN_NOMYEAR")).setAsInteger(c.yearDefault ? c.yearDefault() : 0);
    VelaClientDataSet *empleadoActivo = m_dm.cdsDatosEmpleado();
    const Field *nomina = empleadoActivo == nullptr || !empleadoActivo->isActive()
                              ? nullptr
                              : empleadoActivo->findField(QStringLiteral("CB_NOMINA"));
    const int tipo = nomina == nullptr ? 0 : nomina->asInteger();
    row.field(QStringLiteral("IN_NOMTIPO")).setAsInteger(tipo);
    row.field(QStringLiteral("IN_NOMNUME"))
        .setAsInteger(c.periodoInicialTipoNomina ? c.periodoInicialTipoNomina(tipo) : 0);
    row.field(QStringLiteral("IN_DIAS")).setAsInteger(1);
    row.field(QStringLiteral("IN_MOTIVO")).setAsInteger(0);
    row.field(QStringLiteral("IN_FIN")).setAsInteger(0);
    row.field(QStringLiteral("IN_DIASSUB")).setAsInteger(0);
}

void IncapacidadesRecursos::validaTipo(Field &campo)
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty()) {
        return;
    }
    const auto &c = m_dm.contexto();
    VelaLookupDataSet *incidencias =
        c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsIncidencias")) : nullptr;
    QString descripcion;
    if (incidencias == nullptr || !incidencias->isActive() ||
        !incidencias->lookupKey(codigo, getFiltroIncapacidad(), descripcion)) {
        throw DataSetError(QString::fromUtf8("No Existe el Código de Tipo de Incidencia: ") + codigo);
    }
}

void IncapacidadesRecursos::instalaComun(VelaClientDataSet &ds, bool grid)
{
    DmRecursos &dm = m_dm;
    ds.alCrearCampos = [&dm, grid](VelaClientDataSet &d) {
        const auto &c = dm.contexto();
        for (const char *campo : {"IN_FEC_INI", "IN_FEC_FIN", "IN_SUA_INI", "IN_SUA_FIN", "IN_FEC_RH"}) {
            d.maskFecha(QLatin1String(campo));
        }
        VelaLookupDataSet *incidencias =
            c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsIncidencias")) : nullptr;
        if (incidencias != nullptr && incidencias->isActive()) {
            d.createSimpleLookup(*incidencias, QStringLiteral("TB_ELEMENT"), QStringLiteral("IN_TIPO"));
        } else {
            d.createCalculated(QStringLiteral("TB_ELEMENT"), FieldType::String, 30);
        }
        if (dm.sistema() != nullptr && dm.sistema()->cdsUsuariosLookup().isActive()) {
            d.createSimpleLookup(dm.sistema()->cdsUsuariosLookup(), QStringLiteral("US_DESCRIP"),
                                 QStringLiteral("US_CODIGO"));
        } else {
            d.createCalculated(QStringLiteral("US_DESCRIP"), FieldType::String, 30);
        }
        d.field(QStringLiteral("IN_NUMERO")).setEditMask(QStringLiteral("ll999999;1;"));
        const auto dias = [](ClientDataSet &r) { return r.field(QStringLiteral("IN_DIAS")).asInteger(); };
        d.field(QStringLiteral("IN_FEC_INI")).events().onChange = [dias](Field &f) {
            ClientDataSet &r = f.dataSet();
            if (f.asDateTime().isEmpty()) {
                return;
            }
            r.field(QStringLiteral("IN_FEC_FIN")).setAsDateTime(f.asDateTime() + dias(r));
            r.field(QStringLiteral("IN_SUA_INI")).setAsDateTime(f.asDateTime());
            r.field(QStringLiteral("IN_FEC_RH")).setAsDateTime(f.asDateTime());
        };
        d.field(QStringLiteral("IN_SUA_INI")).events().onChange = [dias](Field &f) {
            if (!f.asDateTime().isEmpty()) {
                f.dataSet()
                    .field(QStringLiteral("IN_SUA_FIN"))
                    .setAsDateTime(f.asDateTime() + dias(f.dataSet()));
            }
        };
        d.field(QStringLiteral("IN_DIAS")).events().onChange = [](Field &f) {
            ClientDataSet &r = f.dataSet();
            for (const auto &[desde, hasta] :
                 {std::pair{"IN_SUA_INI", "IN_SUA_FIN"}, std::pair{"IN_FEC_INI", "IN_FEC_FIN"}}) {
                const DateTime inicio = r.field(QLatin1String(desde)).asDateTime();
                if (!inicio.isEmpty()) {
                    r.field(QLatin1String(hasta)).setAsDateTime(inicio + f.asInteger());
                }
            }
        };
        dm.attachValidaTipoNomina(d.field(QStringLiteral("IN_NOMTIPO")));
        d.field(QStringLiteral("IN_TIPO")).events().onValidate = [&dm](Field &f) {
            IncapacidadesRecursos(dm).validaTipo(f);
        };
        if (grid) {
            Field &empleado = d.field(QStringLiteral("CB_CODIGO"));
            empleado.events().onValidate = [&dm](Field &f) { dm.cdsGridCB_CODIGOValidate(f); };
            empleado.events().onChange = [&dm](Field &f) {
                IncapacidadesRecursos(dm).gridCambiaEmpleado(f.dataSet());
            };
            d.listaFija(QStringLiteral("IN_MOTIVO"), ListasFijas::lfMotivoIncapacidad);
            d.listaFija(QStringLiteral("IN_FIN"), ListasFijas::lfFinIncapacidad);
            d.maskTasa(QStringLiteral("IN_TASA_IP"));
        }
    };
    ds.events().beforeInsert = [&dm](ClientDataSet &) { IncapacidadesRecursos(dm).asignaDataTemporal(); };
    ds.events().beforeEdit = [&dm](ClientDataSet &) { IncapacidadesRecursos(dm).asignaDataTemporal(); };
    ds.events().beforePost = [&dm](ClientDataSet &d) { IncapacidadesRecursos(dm).antesDePost(d); };
    ds.alEnviarDatos = [&dm](VelaClientDataSet &d) { IncapacidadesRecursos(dm).envia(d); };
}

void IncapacidadesRecursos::instala()
{
    DmRecursos &dm = m_dm;
    const auto conectaTablas = [&dm] {
        const auto &c = dm.contexto();
        if (VelaLookupDataSet *incidencias =
                c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsIncidencias")) : nullptr) {
            incidencias->conectar();
        }
        if (dm.sistema() != nullptr) {
            dm.sistema()->conectaUsuarios();
        }
    };
    VelaClientDataSet &his = dm.cdsHisIncapaci();
    instalaComun(his, false);
    his.alAdquirirDatos = [&dm, conectaTablas](VelaClientDataSet &d) {
        conectaTablas();
        d.setData(dm.servidor().getHisIncapaci(dm.empresa(), dm.empleado()).toByteArray());
    };
    his.events().onNewRecord = [&dm](ClientDataSet &d) {
        const auto &c = dm.contexto();
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(dm.empleado());
        d.field(QStringLiteral("IN_FEC_INI")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
        d.field(QStringLiteral("IN_DIAS")).setAsInteger(1);
        d.field(QStringLiteral("IN_MOTIVO")).setAsInteger(0);
        d.field(QStringLiteral("IN_FIN")).setAsInteger(0);
        d.field(QStringLiteral("IN_DIASSUB")).setAsInteger(0);
        d.field(QStringLiteral("IN_NOMYEAR")).setAsInteger(c.yearDefault ? c.yearDefault() : 0);
        VelaClientDataSet *empleado = dm.cdsDatosEmpleado();
        const Field *nomina = empleado == nullptr || !empleado->isActive()
                                  ? nullptr
                                  : empleado->findField(QStringLiteral("CB_NOMINA"));
        const int tipo = nomina == nullptr ? 0 : nomina->asInteger();
        d.field(QStringLiteral("IN_NOMTIPO")).setAsInteger(tipo);
        d.field(QStringLiteral("IN_NOMNUME"))
            .setAsInteger(c.periodoInicialTipoNomina ? c.periodoInicialTipoNomina(tipo) : 0);
    };
    his.events().onReconcileError = [&dm](ClientDataSet &row, UpdateKind, const ReconcileError &error) {
        EstadoIncapacidades &e = dm.estado<EstadoIncapacidades>();
        return ajustaAusenciaEncimada(row, error, incAjuste(dm), e.pases);
    };
    instalaEdicionAusencia(
        dm, his,
        [&dm] {
            if (EstadoIncapacidades &e = dm.estado<EstadoIncapacidades>(); e.abreEdicion) {
                e.abreEdicion();
            }
        },
        QStringLiteral("INCA"));

    VelaClientDataSet &grid = dm.cdsGridIncapaci();
    instalaComun(grid, true);
    grid.alAdquirirDatos = [&dm, conectaTablas](VelaClientDataSet &d) {
        conectaTablas();
        d.setData(dm.servidor().getGridIncapaci(dm.empresa(), true).toByteArray());
    };
    grid.events().onReconcileError = [&dm](ClientDataSet &row, UpdateKind, const ReconcileError &error) {
        EstadoIncapacidades &e = dm.estado<EstadoIncapacidades>();
        const QString llave = incLlaveGrid(row);
        // A row the user already declined in this save stays pending without asking again.
        if (e.rechazosGrid.contains(llave)) {
            e.pases.cancelaAjuste = false;
            return ReconcileAction::Correct;
        }
        const ReconcileAction accion = ajustaAusenciaEncimada(row, error, incAjuste(dm), e.pases);
        if (accion != ReconcileAction::Abort) {
            return accion;
        }
        // The row stays pending with its message; the other rows go on.
        const std::optional<EncimadoServidor> encimado = leeEncimado(error.message);
        e.rechazosGrid.insert(llave, encimado ? encimado->texto : error.message);
        e.pases.cancelaAjuste = false;
        return ReconcileAction::Correct;
    };
}

void instalaIncapacidades(DmRecursos &dm)
{
    IncapacidadesRecursos(dm).instala();
}

} // namespace cardo
