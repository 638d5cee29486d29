#include "timbrado/mensajes_timbrado.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/text_utils.h"
#include "session/vela_client_registry.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/encabezado_timbrado.h"
#include "timbrado/manejador_peticiones.h"
#include "timbrado/respuesta_xml.h"
#include "timbrado/respuesta_xml_avisos.h"
#include "timbrado/timbres_fiscales_soap.h"

#include <QDir>
#include <QTemporaryFile>

namespace cardo {

namespace {

const QString kTituloInicial = QStringLiteral("Notificación del Sistema de Timbrado ");
const QString kMarcaMensaje = QStringLiteral("##MENSAJEHTML");
const QString kSinServidorCarta = QStringLiteral("No hay conectividad:  No hay servidor ");
const QString kSinConectividadCarta = QStringLiteral("No hay conectividad: ");
const QString kSinServidorAvisos =
    QStringLiteral("No hay conectividad con el Sistema de Timbrado.  No hay servidor especificado");
const QString kSinConectividadAvisos = QStringLiteral("No hay conectividad con el Sistema de Timbrado. ");

QString peticionProcess(const QString &encabezado, const QString &datos)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><PROCESS> ") + encabezado + datos +
           QStringLiteral("</PROCESS> ");
}

// The words of a text split at single blanks; a part in double quotes is one word, without them.
QStringList palabras(const QString &texto)
{
    QStringList lista;
    QString actual;
    bool comillas = false;
    bool hay = false;
    for (const QChar c : texto) {
        if (c == u'"') {
            comillas = !comillas;
            hay = true;
        } else if (c == u' ' && !comillas) {
            if (hay) {
                lista << actual;
            }
            actual.clear();
            hay = false;
        } else {
            actual += c;
            hay = true;
        }
    }
    if (hay) {
        lista << actual;
    }
    return lista;
}

} // namespace

MensajesTimbradoWebServices::MensajesTimbradoWebServices(DmTimbrado &dm,
                                                         ParametrosPeticionMensajes parametros)
    : m_dm(dm)
    , m_parametros(std::move(parametros))
    , m_archivo(std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                 QStringLiteral("/MENSAJESTIMBRADO-XXXXXX.html")))
    , m_titulo(kTituloInicial)
{
    m_archivo->setAutoRemove(true);
}

MensajesTimbradoWebServices::~MensajesTimbradoWebServices() = default;

QString MensajesTimbradoWebServices::linkTemp() const
{
    return m_archivo->fileName().isEmpty() ? m_archivo->fileTemplate() : m_archivo->fileName();
}

MsgDlgType MensajesTimbradoWebServices::tipoDialogoUI() const
{
    switch (m_tipoError) {
    case 1:
        return MsgDlgType::mtWarning;
    case 2:
    case 3:
        return MsgDlgType::mtError;
    default:
        return MsgDlgType::mtInformation;
    }
}

MsgDlgType MensajesTimbradoWebServices::tipoDialogoUIAvisos() const
{
    switch (m_tipoError) {
    case 2:
        return MsgDlgType::mtError;
    case 3:
        return MsgDlgType::mtWarning;
    default:
        return MsgDlgType::mtInformation;
    }
}

DatosDialogoTimbrado MensajesTimbradoWebServices::dialogoMensaje() const
{
    return DatosDialogoTimbrado{.titulo = m_titulo,
                                .texto = linkTemp(),
                                .tipo = tipoDialogoUI(),
                                .botones = m_botones,
                                .botonOK = m_botonOK,
                                .botonCLOSE = m_botonCLOSE};
}

void MensajesTimbradoWebServices::formarPeticionCartaTimbrado()
{
    m_dm.cdsCuentasQuorix().conectar();
    m_peticion = peticionProcess(m_dm.escribeEncabezado(m_parametros.rsContId, 0, false),
                                 QStringLiteral("<DATA></DATA>"));
}

void MensajesTimbradoWebServices::formarPeticionAvisosContribuyenteTimbrado(int txTipo)
{
    m_dm.cdsCuentasQuorix().conectar();
    m_peticion = peticionProcess(m_dm.escribeEncabezadoCorto(m_parametros.rsContId, 0),
                                 QStringLiteral("<DATA><TX_TIPO>%1</TX_TIPO></DATA>").arg(txTipo));
}

bool MensajesTimbradoWebServices::solicitarPeticion(QString &sErrores)
{
    return solicita(false, sErrores);
}

bool MensajesTimbradoWebServices::solicitarAvisosContribuyentePeticion(QString &sErrores)
{
    return solicita(true, sErrores);
}

bool MensajesTimbradoWebServices::solicita(bool avisos, QString &sErrores)
{
    try {
        const VelaClientRegistry *registro = m_dm.contexto().registro ? m_dm.contexto().registro() : nullptr;
        if (registro == nullptr || leeTimbradoURL(*registro).trimmed().isEmpty()) {
            sErrores = avisos ? kSinServidorAvisos : kSinServidorCarta;
            return false;
        }
        std::shared_ptr<WebServiceConfig> config;
        const std::shared_ptr<TimbresFiscalesSoap> soap =
            obtieneTimbresFiscalesSoapConfig(obtieneURLServicioTimbrado(*registro), *registro, config);
        const QString certificados = OpcionesPeticiones::de(*registro).certificados;
        if (!certificados.isEmpty()) {
            soap->setCertificadosConfiables(certificados);
        }
        const WSTimbradoCrypt crypt;
        const QString enviado = crypt.encriptar(m_peticion);
        const QString respuesta =
            avisos ? soap->contribuyenteAvisosGet(enviado) : soap->contribuyenteValidar(enviado);
        m_respuesta = crypt.desencriptar(respuesta);
        return true;
    } catch (const std::exception &e) {
        sErrores = avisos ? kSinConectividadAvisos : kSinConectividadCarta + mensajeError(e);
        return false;
    }
}

QString MensajesTimbradoWebServices::getHTML(const QString &xml, int verboId)
{
    const RespuestaXML respuesta = cargaRESPUESTA(xml);
    QString html;
    if (hayEventosBitacora(respuesta)) {
        html = getTextoBitacora(respuesta);
        if (!html.isEmpty()) {
            m_tipoError = 2;
            m_botones = {MsgDlgBtn::mbCancel};
        }
        return html;
    }
    const std::optional<RespuestaMensaje> mensaje = buscaMensajeVerbo(respuesta, verboId);
    if (!mensaje) {
        return html;
    }
    m_titulo = mensaje->titulo();
    m_tipoError = qint8(mensaje->tipo() & 0xFF);
    html = mensaje->html();
    const RespuestaBotonDialogo ok = mensaje->botonDialogoOK();
    const RespuestaBotonDialogo close = mensaje->botonDialogoCLOSE();
    setBotonesDialogoUI(ok.tipo(), close.tipo());
    generarInfoBotonesDialogoUI(
        InfoBotonOKDialogo{.label = ok.label(), .caption = ok.caption(), .tipo = ok.tipo(), .url = ok.url()},
        InfoBotonCLOSEDialogo{.label = close.label(), .caption = close.caption(), .tipo = close.tipo()});
    return html;
}

QStringList MensajesTimbradoWebServices::plantillaPagina()
{
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Firmado de Contrato</title>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("body { overflow:auto;border:none;font-family:sans-serif,\"segoe ui\" }"),
        QStringLiteral("body h2 { font-size: 16px }"),
        QStringLiteral("body h3 { font-size: 14px }"),
        QStringLiteral("body p { padding:.5em 1.5em 0 1.5em; text-align:justify; font-size: 10pt }"),
        QStringLiteral("body img { text-decoration:none; border:none; }"),
        QStringLiteral("div.grid { width: 100%; }"),
        QStringLiteral("div.grid div { float: left; height: auto; }"),
        QStringLiteral("div.col600 { width: 100%; height: auto; }"),
        QStringLiteral("div.grey { background-color: #cccccc; }"),
        QStringLiteral("div.red { background-color: #e14e32; }"),
        QStringLiteral("div.clear { clear: both; }"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<div class=\"grid\">"),
        QStringLiteral("<div class=\"col600\">##MENSAJEHTML</div>"),
        QStringLiteral("<div class=\"clear\"></div>"),
        QStringLiteral("</div>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
}

bool MensajesTimbradoWebServices::formarHTMLMensajeDialogo(int verboId)
{
    const QString html = getHTML(m_respuesta, verboId);
    if (html.isEmpty()) {
        return false;
    }
    m_plantilla = plantillaPagina();
    for (QString &linea : m_plantilla) {
        linea.replace(kMarcaMensaje, html);
    }
    const QByteArray contenido = (m_plantilla.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (!m_archivo->isOpen() && !m_archivo->open()) {
        throw Error(
            QStringLiteral("No se pudo crear el archivo temporal del mensaje del Sistema de Timbrado: %1")
                .arg(m_archivo->errorString()));
    }
    if (!m_archivo->resize(0) || !m_archivo->seek(0) || m_archivo->write(contenido) != contenido.size() ||
        !m_archivo->flush()) {
        throw Error(QStringLiteral("No se pudo escribir el mensaje del Sistema de Timbrado en %1: %2")
                        .arg(m_archivo->fileName(), m_archivo->errorString()));
    }
    return true;
}

bool MensajesTimbradoWebServices::getHTMLAvisosContribuyente(const QString &xml)
{
    const RespuestaXMLAvisos respuesta = cargaRESPUESTAAvisos(xml);
    if (hayEventosBitacoraAvisos(respuesta)) {
        if (!getTextoBitacoraAvisos(respuesta).isEmpty()) {
            m_tipoError = 2;
            m_botones = {MsgDlgBtn::mbCancel};
        }
        return true;
    }
    const RespuestaAvisos avisos = respuesta.avisos();
    for (int i = 0; i < avisos.count(); ++i) {
        const RespuestaAviso aviso = avisos.aviso(i);
        if (aviso.tipoAvisoId() != kAvisoVencimientoCSD) {
            continue;
        }
        m_titulo = QStringLiteral("Advertencia");
        m_tipoError = 3;
        m_textoAviso = getMensajeAvisoFormateadoCARDOContribuyente(aviso.avisoDetalle());
        m_urlAviso = aviso.avisoUrl();
        m_botones = {MsgDlgBtn::mbOK};
        generarInfoBotonesDialogoUIAvisos(QString());
        if (m_muestraAviso) {
            m_muestraAviso(DatosDialogoTimbrado{.titulo = m_titulo,
                                                .texto = m_textoAviso,
                                                .tipo = tipoDialogoUIAvisos(),
                                                .botones = m_botones,
                                                .botonOK = m_botonOK,
                                                .botonCLOSE = m_botonCLOSE});
        }
        break;
    }
    return true;
}

void MensajesTimbradoWebServices::setBotonesDialogoUI(qint8 tipoOK, qint8 tipoCLOSE)
{
    const bool ok = tipoOK != 0;
    const bool close = tipoCLOSE != 0;
    if (ok && close) {
        m_botones = {MsgDlgBtn::mbOK, MsgDlgBtn::mbCancel};
    } else if (ok) {
        m_botones = {MsgDlgBtn::mbOK};
    } else if (close) {
        m_botones = {MsgDlgBtn::mbCancel};
    }
}

void MensajesTimbradoWebServices::generarInfoBotonesDialogoUI(const InfoBotonOKDialogo &ok,
                                                              const InfoBotonCLOSEDialogo &close)
{
    m_botonOK = ok;
    m_botonCLOSE = close;
}

void MensajesTimbradoWebServices::generarInfoBotonesDialogoUIAvisos(const QString &url)
{
    m_botonOK.label = QStringLiteral("OK  ");
    m_botonOK.url = url;
}

QString
MensajesTimbradoWebServices::getMensajeAvisoFormateadoCARDOContribuyente(const QString &mensajeNube) const
{
    QString fecha;
    for (const QString &palabra : palabras(mensajeNube)) {
        if (palabra.contains(u'/')) {
            fecha = palabra;
            break;
        }
    }
    return QStringLiteral("Estimado usuario, el CSD registrado con el contribuyente %1 está\r\n"
                          "próximo a vencerse en la fecha %2. Inicie su proceso de actualización lo más "
                          "pronto posible.")
        .arg(m_parametros.nombreContribuyente, fecha);
}

} // namespace cardo
