#include "sistema/widgets/edit_terminales.h"

#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/widgets/documento_terminal.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/servicios_forma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace cardo {

namespace {

const char *const kTermCaption = "Terminales";
const char *const kTermSincronizar = "Sincronizar plantillas de la terminal";

const char *const kTermZonas[][2] = {
    {"(GMT-05:00) Este (US & Canada)", "Eastern Standard Time"},
    {"(GMT-06:00) Central (US & Canada)", "Central Standard Time"},
    {"(GMT-06:00) Guadalajara, D. F., Monterrey", "Central Standard Time (Mexico)"},
    {"(GMT-07:00) Arizona", "US Mountain Standard Time"},
    {"(GMT-07:00) Chihuahua, La Paz, Mazatlán", "Mountain Standard Time (Mexico)"},
    {"(GMT-07:00) Montaña (US & Canada)", "Mountain Standard Time"},
    {"(GMT-08:00) Pacífico (US & Canada)", "Pacific Standard Time"},
    {"(GMT-08:00) Baja California", "Pacific Standard Time (Mexico)"},
};
constexpr int kTermZonaOmision = 6;

enum class TipoXml : unsigned char { Texto, Clave, Bandera, Entero, Digitos, Interruptor, Decimal };

enum PaginaXml : unsigned char { pgReloj, pgRed, pgDispositivos, pgTiempos, pgTemperatura };

const char *const kTermPaginas[] = {"Información del reloj", "Configuración de red",
                                    "Dispositivos, validaciones y mensajes", "Tiempos",
                                    "Accesorio Temperatura"};

struct ElementoXml
{
    const char *nombre;
    const char *hint;
    PaginaXml pagina;
    TipoXml tipo;
    // Texts: most characters; integers: most digits (0: no limit).
    int largo = 0;
    const char *etiqueta = nullptr;
};

// In the order the writer visits them; Identidad (the application) comes from its own combo.
const ElementoXml kTermElementos[] = {
    {"WebService", "URL del WS de checada", pgRed, TipoXml::Texto},
    {"Ip", "Ip de la terminal *Utilizar DHCP para obtener la ip dinámica", pgRed, TipoXml::Texto, 30},
    {"NetMask", "Máscara de red", pgRed, TipoXml::Texto, 30},
    {"DefaultGateWay", "Puerta de salida", pgRed, TipoXml::Texto, 30},
    {"DNS", "DNS a utilizar", pgRed, TipoXml::Texto, 30},
    {"UseProxy", "Validación de uso de proxy", pgRed, TipoXml::Bandera},
    {"Proxy", "Dirección del proxy", pgRed, TipoXml::Texto, 30},
    {"ProxyPort", "Puerto del proxy", pgRed, TipoXml::Texto, 30},
    {"UseProxyAuthentication", "Utilizar autentificación del proxy", pgRed, TipoXml::Bandera},
    {"ProxyUserName", "Usuario del proxy", pgRed, TipoXml::Texto, 30},
    {"ProxyPassword", "Contraseña del proxy", pgRed, TipoXml::Clave, 30},
    {"Volume", "Volumen de la terminal {00-100}", pgReloj, TipoXml::Entero, 3},
    {"MenuAccessCode", "Contraseña para ingresar al menú de la terminal {4...6 dígitos}", pgReloj,
     TipoXml::Digitos},
    {"DateTimeFormat", "Formato de fecha (ej: DD/MM hh:mm:ss)", pgReloj, TipoXml::Texto},
    {"ProxReader", "Proximidad", pgDispositivos, TipoXml::Interruptor},
    {"BarCodeReader", "Código de barras", pgDispositivos, TipoXml::Interruptor},
    {"HID", "HID", pgDispositivos, TipoXml::Interruptor},
    {"FingerPrint", "Lector de huella dígital", pgDispositivos, TipoXml::Interruptor},
    {"MifareReader", "MIFARE", pgDispositivos, TipoXml::Interruptor, 0, "MIFARE:"},
    {"FingerVerify", "Segunda validación con huella", pgDispositivos, TipoXml::Bandera},
    {"ShowPhoto", "Presentar foto en la terminal", pgReloj, TipoXml::Bandera},
    {"EnableKeyPad", "Activar teclado de la terminal", pgReloj, TipoXml::Bandera},
    {"EnableOfflineRelay", "Indica si se desea la apertura del relay en modo acceso y offline",
     pgDispositivos, TipoXml::Bandera},
    {"OneMinuteValidate", "Validar de no permitir registro del mismo empleado en el mismo minuto",
     pgDispositivos, TipoXml::Bandera},
    {"FpuNotIdetifyMessage", "Mensaje de huella inválida", pgDispositivos, TipoXml::Texto, 30},
    {"NotValidByServerMessage", "Mensaje de error de validación del servidor", pgDispositivos, TipoXml::Texto,
     30},
    {"DuplicateMessage", "Mensaje de checada duplicada", pgDispositivos, TipoXml::Texto, 30},
    {"AutenticateMessage", "Mensaje de autentificación válida", pgDispositivos, TipoXml::Texto, 30},
    {"OfflineValidation", "Mensaje de checada fuera de línea", pgDispositivos, TipoXml::Texto, 30},
    {"TimeOut", "Time out de llamadas al WS {01-3600} ", pgTiempos, TipoXml::Entero, 4},
    {"HeartBeatTimer", "Frecuencia de comunicación al WS {01-86400}", pgTiempos, TipoXml::Entero, 5},
    {"MsgTime", "Tiempo de despliegue de mensajes {01-06}", pgTiempos, TipoXml::Entero, 2},
    {"ErrorMsgTime", "Tiempo de despliegue de mensajes de error {01-06}", pgTiempos, TipoXml::Entero, 2},
    {"RelayTime", "Duración de apertura del relevador {01-06}", pgTiempos, TipoXml::Entero, 2},
    {"DetalleBitacora", "DetalleBitacora", pgReloj, TipoXml::Bandera},
    {"UseTemperatureCamera", "Lectura de temperatura", pgTemperatura, TipoXml::Bandera},
    {"FireRelayOnTemperature", "Activar relay", pgTemperatura, TipoXml::Bandera},
    {"IsFahrenheit", "Farenheint", pgTemperatura, TipoXml::Bandera, 0, "Farenheint:"},
    {"FireRelayTemperatureAbove", "Límite de temperatura", pgTemperatura, TipoXml::Decimal},
    {"DisplayTemperatureOnScreen", "Mostrar temperatura", pgTemperatura, TipoXml::Bandera},
    {"AllowPunchIfAbove", "Permitir checada", pgTemperatura, TipoXml::Bandera},
    {"RelayDuration", "Duración", pgTemperatura, TipoXml::Entero, 4, "Duración:"},
};
// Identidad goes after RelayTime in the writer's order.
constexpr const char *kTermIdentidad = "Identidad";
constexpr const char *kTermIdentidadTras = "RelayTime";

// Disabled on a facial-recognition terminal.
const char *const kTermDispositivos[] = {
    "Volume",        "MenuAccessCode", "DetalleBitacora", "ShowPhoto",
    "UseProxy",      "Proxy",          "ProxyPort",       "UseProxyAuthentication",
    "ProxyUserName", "ProxyPassword",  "ProxReader",      "BarCodeReader",
    "HID",           "FingerPrint",    "MifareReader",    "FingerVerify"};
const char *const kTermTemperatura[] = {"FireRelayOnTemperature",    "IsFahrenheit",
                                        "FireRelayTemperatureAbove", "DisplayTemperatureOnScreen",
                                        "AllowPunchIfAbove",         "RelayDuration"};
const char *const kTermOcultos[] = {"ProxyPassword", "MenuAccessCode"};

bool termSoloDigitos(const QString &texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

// A decimal element written with a point; one written by older versions with a comma reads too.
double termDecimal(const QString &texto)
{
    bool ok = false;
    const double valor = QLocale::c().toDouble(QString(texto.trimmed()).replace(u',', u'.'), &ok);
    return ok && std::isfinite(valor) ? std::round(valor * 10000.0) / 10000.0 : 0.0;
}

QString termTextoCampo(const ClientDataSet *ds, const char *campo)
{
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QString::fromLatin1(campo)) : nullptr;
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

template <class Control> Control *termCampo(DataSource *fuente, const char *campo, QWidget *padre)
{
    auto *control = new Control(padre);
    control->setObjectName(QString::fromLatin1(campo));
    control->setDataSource(fuente);
    control->setDataField(QString::fromLatin1(campo));
    return control;
}

} // namespace

int EditTerminales::indiceZona(const QString &id)
{
    for (int i = 0; i < int(std::size(kTermZonas)); ++i) {
        if (id == QLatin1String(kTermZonas[i][1])) {
            return i;
        }
    }
    return 0;
}

QString EditTerminales::zonaDeIndice(int indice)
{
    return QLatin1String(indice >= 0 && indice < int(std::size(kTermZonas))
                             ? kTermZonas[indice][1]
                             : kTermZonas[kTermZonaOmision][1]);
}

EditTerminales::EditTerminales(DmSistema &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kTermCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stSistema, TipoEstado::stNinguno);
    DataSource *fuente = dataSource();
    auto *vertical = new QVBoxLayout(areaEdicion());
    vertical->setContentsMargins(4, 4, 4, 4);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    vertical->addWidget(m_paginas);

    // Datos Generales.
    auto *generales = new QWidget(m_paginas);
    generales->setObjectName(QStringLiteral("DatosGenerales"));
    auto *forma = new QFormLayout(generales);
    forma->addRow(QString::fromUtf8("Código:"), termCampo<VelaDBTextBox>(fuente, "TE_CODIGO", generales));
    auto *nombre = termCampo<VelaDBEdit>(fuente, "TE_NOMBRE", generales);
    nombre->setMaxLength(60);
    forma->addRow(QString::fromUtf8("Descripción:"), nombre);
    auto *texto = termCampo<VelaDBEdit>(fuente, "TE_TEXTO", generales);
    texto->setMaxLength(30);
    forma->addRow(QStringLiteral("Texto:"), texto);
    auto *numero = termCampo<VelaDBNumero>(fuente, "TE_NUMERO", generales);
    numero->setMascaraNumerica(MascaraNumerica::mnPesos);
    forma->addRow(QString::fromUtf8("Número:"), numero);
    auto *activo = new QCheckBox(QStringLiteral("Activo"), generales);
    activo->setObjectName(QStringLiteral("TE_ACTIVO"));
    forma->addRow(QString(), activo);
    m_aplicacion = new QComboBox(generales);
    m_aplicacion->setObjectName(QStringLiteral("TE_APP"));
    m_aplicacion->addItems(
        {QStringLiteral("Asistencia"), QString::fromUtf8("Cafetería"), QStringLiteral("Acceso")});
    forma->addRow(QString::fromUtf8("Aplicación:"), m_aplicacion);
    m_zona = new QComboBox(generales);
    m_zona->setObjectName(QStringLiteral("TE_ZONA"));
    for (const auto &z : kTermZonas) {
        m_zona->addItem(QString::fromUtf8(z[0]));
    }
    forma->addRow(QStringLiteral("Zona:"), m_zona);
    m_mac = new QLabel(generales);
    m_mac->setObjectName(QStringLiteral("TE_MAC"));
    m_mac->setTextInteractionFlags(Qt::TextSelectableByMouse);
    forma->addRow(QString::fromUtf8("Dirección MAC:"), m_mac);
    forma->addRow(QString::fromUtf8("Dirección IP:"), termCampo<VelaDBTextBox>(fuente, "TE_IP", generales));
    forma->addRow(QString::fromUtf8("Versión:"), termCampo<VelaDBTextBox>(fuente, "TE_VERSION", generales));
    forma->addRow(QString::fromUtf8("Último latido:"),
                  termCampo<VelaDBTextBox>(fuente, "TE_BEAT", generales));
    forma->addRow(QStringLiteral("Cantidad de plantillas:"),
                  termCampo<VelaDBTextBox>(fuente, "TE_HUELLAS", generales));
    forma->addRow(QStringLiteral("Tipo:"), termCampo<VelaDBTextBox>(fuente, "TE_ID", generales));
    m_sincronizar = new QPushButton(QString::fromUtf8(kTermSincronizar), generales);
    m_sincronizar->setObjectName(QStringLiteral("btnReiniciarTerminal"));
    m_sincronizar->setEnabled(ServiciosForma::actuales().derecho(kDerecho, kBitSincronizar));
    forma->addRow(QString(), m_sincronizar);
    m_paginas->addTab(generales, QStringLiteral("Datos Generales"));

    // The configuration's pages.
    std::vector<QFormLayout *> formas;
    for (const char *titulo : kTermPaginas) {
        auto *pagina = new QWidget(m_paginas);
        formas.push_back(new QFormLayout(pagina));
        m_paginas->addTab(pagina, QString::fromUtf8(titulo));
    }
    for (const ElementoXml &e : kTermElementos) {
        const QString nombreXml = QString::fromLatin1(e.nombre);
        const QString hint = QString::fromUtf8(e.hint);
        QWidget *padre = m_paginas->widget(int(e.pagina) + 1);
        QWidget *control = nullptr;
        switch (e.tipo) {
        case TipoXml::Texto:
        case TipoXml::Clave:
        case TipoXml::Entero:
        case TipoXml::Digitos: {
            auto *edit = new QLineEdit(padre);
            if (e.tipo == TipoXml::Entero || e.tipo == TipoXml::Digitos) {
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(e.largo > 0 ? QStringLiteral("\\d{0,%1}").arg(e.largo)
                                                   : QStringLiteral("\\d*")),
                    edit));
                edit->setMaximumWidth(120);
            }
            if (e.largo > 0) {
                edit->setMaxLength(e.largo);
            }
            if (e.tipo == TipoXml::Clave || e.tipo == TipoXml::Digitos) {
                edit->setEchoMode(QLineEdit::Password);
            }
            edit->setPlaceholderText(e.tipo == TipoXml::Texto ? hint : QString());
            connect(edit, &QLineEdit::textChanged, this, &EditTerminales::xmlCambio);
            control = edit;
            break;
        }
        case TipoXml::Bandera: {
            auto *check = new QCheckBox(hint, padre);
            connect(check, &QCheckBox::toggled, this, &EditTerminales::xmlCambio);
            control = check;
            break;
        }
        case TipoXml::Interruptor: {
            auto *combo = new QComboBox(padre);
            combo->addItems({QStringLiteral("ON"), QStringLiteral("OFF")});
            combo->setMaximumWidth(120);
            connect(combo, &QComboBox::currentIndexChanged, this, &EditTerminales::xmlCambio);
            control = combo;
            break;
        }
        case TipoXml::Decimal: {
            auto *spin = new QDoubleSpinBox(padre);
            spin->setDecimals(2);
            spin->setRange(0.0, 999.99);
            spin->setMaximumWidth(120);
            connect(spin, &QDoubleSpinBox::valueChanged, this, &EditTerminales::xmlCambio);
            control = spin;
            break;
        }
        }
        control->setObjectName(nombreXml);
        control->setToolTip(hint);
        auto *etiqueta =
            new QLabel(e.etiqueta != nullptr ? QString::fromUtf8(e.etiqueta) : nombreXml + u':', padre);
        etiqueta->setBuddy(control);
        if (nombreXml == QLatin1String("RelayDuration")) {
            auto *fila = new QHBoxLayout();
            fila->addWidget(control);
            m_segundos = new QLabel(QStringLiteral("segundos:"), padre);
            fila->addWidget(m_segundos);
            fila->addStretch(1);
            formas[e.pagina]->addRow(etiqueta, fila);
        } else if (e.tipo == TipoXml::Texto || e.tipo == TipoXml::Clave || e.tipo == TipoXml::Bandera) {
            formas[e.pagina]->addRow(etiqueta, control);
        } else {
            // A short control says what it takes beside it.
            auto *fila = new QHBoxLayout();
            fila->addWidget(control);
            auto *nota = new QLabel(hint, padre);
            nota->setEnabled(false);
            fila->addWidget(nota, 1);
            formas[e.pagina]->addRow(etiqueta, fila);
        }
        m_controles.insert(nombreXml, control);
        m_etiquetas.insert(nombreXml, etiqueta);
    }

    // The document itself, read only.
    auto *propiedades = new QWidget(m_paginas);
    auto *vProp = new QVBoxLayout(propiedades);
    m_memo = new QPlainTextEdit(propiedades);
    m_memo->setObjectName(QStringLiteral("TE_XML"));
    m_memo->setReadOnly(true);
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    vProp->addWidget(m_memo);
    m_paginas->addTab(propiedades, QStringLiteral("Propiedades (XML)"));
    setFirstControl(nombre);

    connect(activo, &QCheckBox::clicked, this, [this](bool marcado) {
        atrapaError(windowTitle(), [&] {
            editaRenglon();
            m_dm.cdsTerminales()
                .field(QStringLiteral("TE_ACTIVO"))
                .setAsString(marcado ? QStringLiteral("S") : QStringLiteral("N"));
        });
    });
    const auto muestraActivo = [this, activo] {
        const QSignalBlocker bloqueo(activo);
        activo->setChecked(termTextoCampo(dataSource()->dataSet(), "TE_ACTIVO") == QLatin1String("S"));
    };
    connect(fuente, &DataSource::dataChanged, activo, muestraActivo);
    connect(m_zona, &QComboBox::activated, this, [this](int indice) {
        if (indice >= int(std::size(kTermZonas))) {
            return;
        }
        atrapaError(windowTitle(), [&] {
            editaRenglon();
            VelaLookupDataSet &ds = m_dm.cdsTerminales();
            for (const char *campo : {"TE_ZONA", "TE_ZONA_ES"}) {
                if (Field *f = ds.findField(QString::fromLatin1(campo))) {
                    f->setAsString(zonaDeIndice(indice));
                }
            }
        });
    });
    connect(m_aplicacion, &QComboBox::activated, this, [this](int indice) {
        atrapaError(windowTitle(), [&] {
            editaRenglon();
            m_dm.cdsTerminales().field(QStringLiteral("TE_APP")).setAsInteger(indice + 1);
        });
    });
    connect(m_sincronizar, &QPushButton::clicked, this, &EditTerminales::sincronizaPlantillas);
    connect(fuente, &DataSource::dataChanged, this, &EditTerminales::alCambiarDatos);
    connect(fuente, &DataSource::stateChanged, this, &EditTerminales::alCambiarDatos);
    resize(1090, 580);
}

void EditTerminales::editaRenglon()
{
    VelaLookupDataSet &ds = m_dm.cdsTerminales();
    if (!ds.isEditing()) {
        ds.edit();
    }
}

void EditTerminales::conectaDatos()
{
    VelaLookupDataSet &ds = m_dm.cdsTerminales();
    ds.conectar();
    // Shown afresh once, whether binding the source shows it or the call below does.
    m_codigoMostrado.clear();
    m_cambiados = true;
    if (dataSource()->dataSet() != &ds) {
        dataSource()->setDataSet(&ds);
    }
    alCambiarDatos();
}

void EditTerminales::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    m_paginas->setCurrentIndex(0);
}

// In browse state the controls follow the row: another row, another document or a cancel of the
// controls' changes fills them again.
void EditTerminales::alCambiarDatos()
{
    const ClientDataSet *ds = dataSource()->dataSet();
    if (m_cargando || ds == nullptr || !ds->isActive() || ds->isEditing()) {
        return;
    }
    const QString codigo = termTextoCampo(ds, "TE_CODIGO");
    const QString xml = termTextoCampo(ds, "TE_XML");
    if (!m_cambiados && codigo == m_codigoMostrado && xml == m_xmlMostrado) {
        return;
    }
    m_cargando = true;
    const auto fin = qScopeGuard([this] { m_cargando = false; });
    m_codigoMostrado = codigo;
    m_xmlMostrado = xml;
    m_cambiados = false;
    // The zone: an id that the list does not know is shown as it is and kept.
    while (m_zona->count() > int(std::size(kTermZonas))) {
        m_zona->removeItem(m_zona->count() - 1);
    }
    const QString zona = termTextoCampo(ds, "TE_ZONA");
    if (!zona.isEmpty() && indiceZona(zona) == 0 && zona != QLatin1String(kTermZonas[0][1])) {
        m_zona->addItem(zona);
        m_zona->setCurrentIndex(m_zona->count() - 1);
    } else {
        m_zona->setCurrentIndex(indiceZona(zona));
    }
    const int app = termTextoCampo(ds, "TE_APP").toInt();
    m_aplicacion->setCurrentIndex(app >= 1 && app <= 3 ? app - 1 : -1);
    const QString mac = termTextoCampo(ds, "TE_MAC");
    m_mac->setText(mac.isEmpty() ? QString() : descifraClave(mac));
    QStringList ocultos;
    for (const char *e : kTermOcultos) {
        ocultos << QString::fromLatin1(e);
    }
    m_memo->setPlainText(DocumentoTerminal::oculta(xml, ocultos));
    leeXml();
    habilitaPorTipo();
}

void EditTerminales::leeXml()
{
    DocumentoTerminal documento;
    QString problema;
    try {
        documento = DocumentoTerminal::lee(m_xmlMostrado);
        m_xmlValido = true;
    } catch (const Error &e) {
        m_xmlValido = false;
        problema = e.message();
    }
    for (const ElementoXml &e : kTermElementos) {
        const QString nombre = QString::fromLatin1(e.nombre);
        const QString valor = documento.valor(nombre);
        QWidget *control = m_controles.value(nombre);
        switch (e.tipo) {
        case TipoXml::Texto:
        case TipoXml::Clave:
            static_cast<QLineEdit *>(control)->setText(valor);
            break;
        case TipoXml::Entero: {
            bool ok = false;
            const int n = valor.trimmed().toInt(&ok);
            static_cast<QLineEdit *>(control)->setText(QString::number(ok && n >= 0 ? n : 0));
            break;
        }
        case TipoXml::Digitos:
            static_cast<QLineEdit *>(control)->setText(
                termSoloDigitos(valor.trimmed()) ? valor.trimmed() : QStringLiteral("0"));
            break;
        case TipoXml::Bandera:
            static_cast<QCheckBox *>(control)->setChecked(valor == QLatin1String("true"));
            break;
        case TipoXml::Interruptor:
            static_cast<QComboBox *>(control)->setCurrentIndex(valor == QLatin1String("ON") ? 0 : 1);
            break;
        case TipoXml::Decimal:
            static_cast<QDoubleSpinBox *>(control)->setValue(termDecimal(valor));
            break;
        }
    }
    for (int i = 1; i < m_paginas->count() - 1; ++i) {
        m_paginas->widget(i)->setEnabled(m_xmlValido);
    }
    habilitaTemperatura();
    if (!m_xmlValido && isVisible()) {
        dialogoError(
            windowTitle(),
            problema + QStringLiteral("\r\nLa configuración no se puede modificar; los datos generales sí."),
            0);
    } else if (!m_xmlValido) {
        m_memo->setToolTip(problema);
    }
}

QString EditTerminales::documentoDeControles(const QString &xml) const
{
    std::vector<std::pair<QString, QString>> valores;
    for (const ElementoXml &e : kTermElementos) {
        const QString nombre = QString::fromLatin1(e.nombre);
        const QWidget *control = m_controles.value(nombre);
        QString valor;
        switch (e.tipo) {
        case TipoXml::Texto:
        case TipoXml::Clave:
            valor = static_cast<const QLineEdit *>(control)->text();
            break;
        case TipoXml::Entero:
            valor = QString::number(static_cast<const QLineEdit *>(control)->text().toInt());
            break;
        case TipoXml::Digitos: {
            const QString digitos = static_cast<const QLineEdit *>(control)->text().trimmed();
            valor = digitos.isEmpty() ? QStringLiteral("0") : digitos;
            break;
        }
        case TipoXml::Bandera:
            valor = static_cast<const QCheckBox *>(control)->isChecked() ? QStringLiteral("true")
                                                                         : QStringLiteral("false");
            break;
        case TipoXml::Interruptor:
            valor = static_cast<const QComboBox *>(control)->currentIndex() == 0 ? QStringLiteral("ON")
                                                                                 : QStringLiteral("OFF");
            break;
        case TipoXml::Decimal:
            valor = QString::number(static_cast<const QDoubleSpinBox *>(control)->value(), 'f',
                                    QLocale::FloatingPointShortest);
            break;
        }
        valores.emplace_back(nombre, valor);
        if (nombre == QLatin1String(kTermIdentidadTras)) {
            valores.emplace_back(QString::fromLatin1(kTermIdentidad),
                                 QString::number(m_aplicacion->currentIndex() + 1));
        }
    }
    return DocumentoTerminal::escribe(xml, valores);
}

void EditTerminales::escribirCambios()
{
    VelaLookupDataSet &ds = m_dm.cdsTerminales();
    if (ds.isActive() && ds.isEditing() && m_xmlValido) {
        // The document is written whole before anything is sent; a failure leaves the row as it was.
        const QString xml = documentoDeControles(termTextoCampo(&ds, "TE_XML"));
        if (xml != termTextoCampo(&ds, "TE_XML")) {
            ds.field(QStringLiteral("TE_XML")).setAsString(xml);
        }
    }
    BaseEdicion::escribirCambios();
}

void EditTerminales::xmlCambio()
{
    if (m_cargando) {
        return;
    }
    m_cambiados = true;
    atrapaError(windowTitle(), [this] {
        const ClientDataSet *ds = dataSource()->dataSet();
        if (ds != nullptr && ds->isActive() && !ds->isEmpty()) {
            editaRenglon();
        }
    });
    habilitaTemperatura();
}

void EditTerminales::habilita(const QString &elemento, bool enabled)
{
    if (QWidget *c = m_controles.value(elemento)) {
        c->setEnabled(enabled);
    }
    if (QLabel *l = m_etiquetas.value(elemento)) {
        l->setEnabled(enabled);
    }
}

void EditTerminales::habilitaPorTipo()
{
    const bool dispositivos = termTextoCampo(dataSource()->dataSet(), "TE_ID").toInt() != kTipoFacial;
    for (const char *e : kTermDispositivos) {
        habilita(QString::fromLatin1(e), dispositivos);
    }
}

void EditTerminales::habilitaTemperatura()
{
    const auto marcado = [this](const char *e) {
        const auto *check = qobject_cast<QCheckBox *>(m_controles.value(QString::fromLatin1(e)));
        return check != nullptr && check->isChecked();
    };
    const bool temperatura = marcado("UseTemperatureCamera");
    for (const char *e : kTermTemperatura) {
        habilita(QString::fromLatin1(e), temperatura);
    }
    const bool duracion = temperatura && marcado("FireRelayOnTemperature");
    habilita(QStringLiteral("RelayDuration"), duracion);
    m_segundos->setEnabled(duracion);
}

void EditTerminales::sincronizaPlantillas()
{
    const QString titulo = QString::fromUtf8(kTermSincronizar);
    const int terminal = termTextoCampo(dataSource()->dataSet(), "TE_CODIGO").toInt();
    if (terminal <= 0 ||
        !dialogoConfirma(
            titulo,
            QStringLiteral("Esta acción sincronizará las plantillas de la terminal actual\r\n¿Desea "
                           "continuar?"),
            0, MsgDlgBtn::mbYes)) {
        return;
    }
    atrapaError(titulo, [&] {
        {
            const CursorEspera espera;
            m_dm.reiniciaTerminales(terminal);
        }
        dialogoInformacion(titulo, QStringLiteral("Terminal sincronizada"), 0);
    });
}

} // namespace cardo
