#include "settings/datos_sistema.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "server_api/kiosco/api_cliente_kiosco.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"

namespace cardo {

static const char *const kDatosSistemaRefrescar = "El valor de Refrescar sólo puede ser '%1' ó '%2' mayúsculas";
static const char *const kDatosSistemaMisDatos = "MDATOS";
static constexpr int kDatosSistemaTablaCarruseles = 18;
static constexpr int kDatosSistemaMaxPaginas = 2;

// Removes every row so that each removal is a deletion that the next save sends.
static void datosSistemaVacia(ClientDataSet &ds)
{
    if (!ds.isActive()) {
        return;
    }
    ds.first();
    while (!ds.isEmpty()) {
        ds.deleteRecord();
    }
}

DatosSistema::DatosSistema(ContextoSistema contexto)
    : m_contexto(std::move(contexto))
{
    const auto nombra = [](VelaClientDataSet &ds, const char *nombre) {
        ds.setName(QString::fromLatin1(nombre));
        ds.setOwnerName(QStringLiteral("dmSistema"));
        ds.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
            return reconciliaErrorGeneral(row, kind, error);
        };
    };
    nombra(m_empresas, "cdsEmpresas");
    nombra(m_dispositivos, "cdsSistLstDispositivos");
    nombra(m_disponibles, "cdsLstDispDisponibles");
    nombra(m_asignados, "cdsLstDispAsignados");
    nombra(m_carruseles, "cdsCarruseles");
    nombra(m_carruselesInfo, "cdsCarruselesInfo");
    nombra(m_gruposAdic, "cdsGruposAdic");
    nombra(m_camposAdic, "cdsCamposAdic");

    m_empresas.setLookupName(QStringLiteral("Empresas"));
    m_empresas.setLookupKeyField(QStringLiteral("CM_CODIGO"));
    m_empresas.setLookupDescriptionField(QStringLiteral("CM_NOMBRE"));
    m_empresas.alAdquirirDatos = [](VelaClientDataSet &ds) {
        ds.setData(APIClienteSistema::getSingleton().getEmpresas(0, 0).toByteArray());
    };
    instalaDispositivos();
    instalaCarruseles();
    instalaAdicionales();
}

// ---- Devices ----

void DatosSistema::instalaDispositivos()
{
    m_dispositivos.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(APIClienteSistema::getSingleton().getSistLstDispositivos(m_contexto.empresa()).toByteArray());
        ds.setIndexFieldNames(QStringLiteral("DI_NOMBRE"));
    };
}

void DatosSistema::getListaDispositivos()
{
    OleVariant disponibles;
    OleVariant asignados;
    APIClienteSistema::getSingleton().getGlobalLstDispositivos(m_contexto.empresa(), disponibles, asignados);
    m_disponibles.setData(disponibles.toByteArray());
    m_asignados.setData(asignados.toByteArray());
}

void DatosSistema::preparaListaDispxCom()
{
    datosSistemaVacia(m_asignados);
}

void DatosSistema::llenacdsLstDispAsignados(const QList<std::pair<QString, int>> &lineas)
{
    for (const auto &[linea, tipo] : lineas) {
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        m_asignados.append();
        m_asignados.field(QStringLiteral("CM_CODIGO")).setAsString(m_contexto.codigoEmpresa());
        m_asignados.field(QStringLiteral("DI_NOMBRE")).setAsString(igual < 0 ? QString() : linea.left(igual));
        m_asignados.field(QStringLiteral("DI_TIPO")).setAsInteger(tipo);
        m_asignados.post();
    }
}

void DatosSistema::grabaDispxCom()
{
    m_asignados.postData();
    int errores = 0;
    const OleVariant resultado = APIClienteSistema::getSingleton().grabaGlobalLstDispositivos(
        m_contexto.empresa(), m_asignados.deltaNull(), errores);
    m_asignados.reconciliar(resultado);
}

// ---- Kiosk carousels ----

void DatosSistema::instalaCarruseles()
{
    m_carruseles.setLookupName(QStringLiteral("Carruseles"));
    m_carruseles.setLookupKeyField(QStringLiteral("KW_CODIGO"));
    m_carruseles.setLookupDescriptionField(QStringLiteral("KW_NOMBRE"));
    m_carruseles.alAdquirirDatos = [](VelaClientDataSet &ds) {
        ds.setData(APIClienteKiosco::getSingleton().getTabla(kDatosSistemaTablaCarruseles).toByteArray());
        ds.setIndexFieldNames(QStringLiteral("KW_CODIGO"));
    };
    m_carruselesInfo.alAdquirirDatos = [](VelaClientDataSet &ds) {
        ds.setData(APIClienteKiosco::getSingleton().getCarruselesInfo(QString::fromLatin1(kDatosSistemaMisDatos))
                       .toByteArray());
        ds.setIndexFieldNames(QStringLiteral("KI_ORDEN"));
    };
    m_carruselesInfo.events().beforeInsert = [](ClientDataSet &ds) {
        if (ds.recordCount() == kDatosSistemaMaxPaginas) {
            throw SilentAbort();
        }
    };
    m_carruselesInfo.events().beforePost = [](ClientDataSet &ds) {
        const QString refrescar = ds.field(QStringLiteral("KI_REFRESH")).asString();
        if (refrescar != QLatin1String("S") && refrescar != QLatin1String("N")) {
            throw DataSetError(QString::fromUtf8(kDatosSistemaRefrescar).arg(QStringLiteral("S"), QStringLiteral("N")));
        }
    };
    m_carruseles.alEnviarDatos = [this](VelaClientDataSet &ds) {
        ds.postData();
        m_carruselesInfo.postData();
        if (ds.changeCount() == 0 && m_carruselesInfo.changeCount() == 0) {
            return;
        }
        OleVariant info;
        int errores = 0;
        int erroresInfo = 0;
        const QString codigo = ds.isEmpty() ? QString() : ds.field(QStringLiteral("KW_CODIGO")).asString();
        const OleVariant resultado = APIClienteKiosco::getSingleton().grabaCarruseles(
            ds.deltaNull(), OleVariant::fromByteArray(m_carruselesInfo.data()), codigo, info, errores, erroresInfo);
        if (ds.reconciliar(resultado)) {
            // The server holds the pages as they were sent.
            m_carruselesInfo.mergeChangeLog();
        } else if (!ds.isEmpty()) {
            ds.edit();
        }
    };
}

QString DatosSistema::getGlobalRaizKiosco()
{
    const OleVariant globales = APIClienteKiosco::getSingleton().getGlobales();
    if (!globales.isArray() || globales.highBound() < kGlobalRaizKiosco) {
        return {};
    }
    return varToStr(globales.at(kGlobalRaizKiosco));
}

void DatosSistema::grabaGlobalRaizKiosco(const QString &valor)
{
    OleVariant globales = APIClienteKiosco::getSingleton().getGlobales();
    if (!globales.isArray() || globales.highBound() < kGlobalRaizKiosco) {
        return;
    }
    globales.setAt(kGlobalRaizKiosco, OleVariant(valor));
    int errores = 0;
    APIClienteKiosco::getSingleton().grabaGlobales(globales, errores);
}

// ---- Additional fields ----

void DatosSistema::instalaAdicionales()
{
    m_gruposAdic.setLookupName(QStringLiteral("Agrupaciones Adicionales"));
    m_gruposAdic.setLookupKeyField(QStringLiteral("GX_CODIGO"));
    m_gruposAdic.setLookupDescriptionField(QStringLiteral("GX_TITULO"));
    m_gruposAdic.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        OleVariant campos;
        const OleVariant grupos = APIClienteSistema::getSingleton().getGruposAdic(m_contexto.empresa(), campos);
        ds.setData(grupos.toByteArray());
        m_camposAdic.setData(campos.toByteArray());
    };
    m_gruposAdic.alEnviarDatos = [this](VelaClientDataSet &ds) {
        int errores = 0;
        int erroresCampos = 0;
        OleVariant camposResultado;
        const OleVariant resultado = APIClienteSistema::getSingleton().grabaGruposAdic(
            m_contexto.empresa(), ds.deltaNull(), m_camposAdic.deltaNull(), errores, erroresCampos, camposResultado);
        if (ds.reconciliar(resultado)) {
            m_camposAdic.reconciliar(camposResultado);
        }
    };
}

void DatosSistema::cargaCamposAdicionales(ListaCampos &campos, ListaClasificaciones &clasificaciones,
                                          bool validaDerechos)
{
    m_gruposAdic.conectar();
    clasificaciones.clear();
    const bool todos = !validaDerechos || (m_contexto.grupoActivo && m_contexto.grupoActivo() == 1);
    for (m_gruposAdic.first(); !m_gruposAdic.eof(); m_gruposAdic.next()) {
        const int derecho = todos ? kDerechosCompletos : m_gruposAdic.field(QStringLiteral("GX_DERECHO")).asInteger();
        clasificaciones.add(m_gruposAdic.field(QStringLiteral("GX_CODIGO")).asString(),
                            m_gruposAdic.field(QStringLiteral("GX_TITULO")).asString(),
                            quint16(m_gruposAdic.field(QStringLiteral("GX_POSICIO")).asInteger()), derecho);
    }
    campos.clear();
    const quint16 ancho =
        m_contexto.globalBooleano && m_contexto.globalBooleano(kGlobalTextoAdicionalLargo) ? 50 : 30;
    if (!m_camposAdic.isActive()) {
        return;
    }
    for (m_camposAdic.first(); !m_camposAdic.eof(); m_camposAdic.next()) {
        const auto texto = [this](const char *nombre) { return m_camposAdic.field(QString::fromLatin1(nombre)).asString(); };
        const auto entero = [this](const char *nombre) {
            return m_camposAdic.field(QString::fromLatin1(nombre)).asInteger();
        };
        const int tipo = entero("CX_TIPO");
        const int mostrar = entero("CX_MOSTRAR");
        campos.add(tipo >= 0 && tipo <= int(ExCampoTipo::xctListBox) ? ExCampoTipo(tipo) : ExCampoTipo::xctTexto,
                   texto("CX_TITULO"), texto("CX_NOMBRE"), texto("CX_DEFAULT"), texto("GX_CODIGO"),
                   quint16(entero("CX_POSICIO")),
                   mostrar >= 0 && mostrar <= int(ExMostrar::arVacio) ? ExMostrar(mostrar) : ExMostrar::arSiempre,
                   qint16(entero("CX_ENTIDAD")), ancho, QString(), texto("CX_OBLIGA") == QLatin1String("S"));
    }
}

void DatosSistema::descargarGruposAdic(const ListaClasificaciones &clasificaciones)
{
    datosSistemaVacia(m_gruposAdic);
    for (int i = 0; i < clasificaciones.count(); ++i) {
        const Clasificacion &c = clasificaciones.at(i);
        try {
            m_gruposAdic.append();
            m_gruposAdic.field(QStringLiteral("GX_CODIGO")).setAsString(c.codigo);
            m_gruposAdic.field(QStringLiteral("GX_TITULO")).setAsString(c.nombre);
            m_gruposAdic.field(QStringLiteral("GX_POSICIO")).setAsInteger(c.posicion);
            m_gruposAdic.post();
        } catch (const std::exception &) {
            m_gruposAdic.cancel();
        }
    }
}

void DatosSistema::descargarCamposAdic(const ListaCampos &campos)
{
    datosSistemaVacia(m_camposAdic);
    for (int i = 0; i < campos.count(); ++i) {
        const CampoAdicional &c = campos.at(i);
        try {
            m_camposAdic.append();
            const auto pon = [this](const char *nombre, const QString &valor) {
                m_camposAdic.field(QString::fromLatin1(nombre)).setAsString(valor);
            };
            const auto ponEntero = [this](const char *nombre, int valor) {
                m_camposAdic.field(QString::fromLatin1(nombre)).setAsInteger(valor);
            };
            pon("CX_NOMBRE", c.campo);
            pon("GX_CODIGO", c.clasificacion);
            pon("CX_TITULO", c.letrero);
            ponEntero("CX_POSICIO", c.posicion);
            pon("CX_DEFAULT", c.valorDefault);
            ponEntero("CX_MOSTRAR", int(c.mostrar));
            ponEntero("CX_TIPO", int(c.tipo));
            ponEntero("CX_ENTIDAD", c.entidad);
            pon("CX_OBLIGA", c.obligatorio ? QStringLiteral("S") : QStringLiteral("N"));
            m_camposAdic.post();
        } catch (const std::exception &) {
            m_camposAdic.cancel();
        }
    }
}

} // namespace cardo
