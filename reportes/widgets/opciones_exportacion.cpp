/*
 * Builds the settings dialog of an export format from a table of option descriptions and keeps the
 * values in an ExportIniFile. opcionesDeFormato lists a format's keys with type, default, page and
 * group; DocumentDlg turns each entry into a widget, registered in m_controles under its key, so
 * loading, saving and enabling find widgets by key text. The widgets are made in the constructor,
 * filled from the ini on the first show, and written back when the dialog is accepted. The page
 * range and the text, shape and image switches are built by hand, because they belong to no
 * format's table.
 */
#include "reportes/widgets/opciones_exportacion.h"

#include "foundation/data_set_dialogs.h"
#include "reportes/motor/export_ini_file.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

using Tipo = OpcionExportacion::Tipo;

// Page names serve both as tab text and as the lookup key in construye, so two entries share a tab
// only when their strings are equal.
const QString kPagPreferencias = QString::fromUtf8("Preferencias");
const QString kPagNavegador = QString::fromUtf8("Navegador");
const QString kPagAvanzado = QString::fromUtf8("Avanzado");
const QString kPagUsuario = QString::fromUtf8("Preferencias del Usuario");
// Group titles are also compared in construye and actualizaHabilitados to choose a layout or to
// enable a box. Use these constants there, not a copy of the text, since the surrounding spaces
// count.
const QString kGrpOpciones = QString::fromUtf8(" Opciones ");
const QString kGrpNavegador = QString::fromUtf8(" Navegador ");
const QString kGrpLigas = QString::fromUtf8(" Ligas ");
const QString kGrpLigasTexto = QString::fromUtf8(" Texto de las Ligas ");
const QString kGrpLigasImagen = QString::fromUtf8(" Imágenes de las Ligas ");
const QString kGrpColores = QString::fromUtf8(" Colores ");
const QString kGrpCifrado = QString::fromUtf8(" Encriptación ");
const QString kGrpPermisos = QString::fromUtf8(" Permisos del Usuario ");
const QString kGrpEsconder = QString::fromUtf8(" Esconder Elementos ");
const QString kGrpTransicion = QString::fromUtf8(" Modo de Presentación - Transición ");
const QString kGrpPagina = QString::fromUtf8(" Página ");
const QString kGrpCompresion = QString::fromUtf8(" Compresión ");
// Used as the window title and as the title of the error shown for a wrong confirmation.
const QString kCaption = QString::fromUtf8("Configuración");
const QString kAvisoClave = QString::fromUtf8(
    "Las claves se guardan en su archivo de opciones con un cifrado simple que no las protege: "
    "no use aquí claves que use en otra parte.");

// Common base of the table entries. The meaning of defecto follows the type: 0 or 1 for Logico,
// the number itself for Entero, a packed colour for Color and an index for Lista.
OpcionExportacion op(const char *clave, Tipo tipo, int defecto, const char *caption, const QString &pagina,
                     const QString &grupo)
{
    OpcionExportacion o;
    // The key is used as written for the ini entry, the object name and the widget lookup.
    // Changing even its spacing would leave a value already saved under the old key unread.
    o.clave = QString::fromUtf8(clave);
    o.tipo = tipo;
    o.defecto = defecto;
    o.caption = QString::fromUtf8(caption);
    o.pagina = pagina;
    o.grupo = grupo;
    return o;
}

// For entries whose default is a string: text, picture path or password. The numeric default stays
// 0 and is not read for them; a Clave entry is loaded without passing a default at all.
OpcionExportacion texto(const char *clave, Tipo tipo, const QString &defecto, const char *caption,
                        const QString &pagina, const QString &grupo)
{
    OpcionExportacion o = op(clave, tipo, 0, caption, pagina, grupo);
    o.defectoTexto = defecto;
    return o;
}

// A list whose texts come from a fixed list. With opciones left empty, creaControl makes a combo
// box; defecto is the index chosen when nothing is stored, such as 2 for "Compression Level".
OpcionExportacion lista(const char *clave, ListasFijas l, const char *caption, const QString &pagina,
                        const QString &grupo, int defecto = 0)
{
    OpcionExportacion o = op(clave, Tipo::Lista, defecto, caption, pagina, grupo);
    o.lista = l;
    return o;
}

// A list with its own texts. The non-empty opciones makes creaControl build a titled box of radio
// buttons, so the caption doubles as the group title and construye adds no second box around it.
OpcionExportacion radios(const char *clave, const QStringList &textos, const char *caption,
                         const QString &pagina)
{
    OpcionExportacion o = op(clave, Tipo::Lista, 0, caption, pagina, QString::fromUtf8(caption));
    o.opciones = textos;
    return o;
}

// The sheet formats that share the option table of tfXLS but show fewer of its controls; construye
// hides the rest.
bool esHojaSinExcel(TipoFormato f)
{
    return f == TipoFormato::tfWB1 || f == TipoFormato::tfWK2 || f == TipoFormato::tfDIF ||
           f == TipoFormato::tfSLK;
}

// Colours are stored blue, green, red from the high byte down.
QColor colorDeEntero(int valor)
{
    // Red is the low byte. For example 16711680 is 0xFF0000, which gives red 0, green 0 and blue
    // 255, and 8388608 is 0x800000, which gives blue 128 alone.
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

// Inverse of colorDeEntero: red 0, green 0, blue 128 packs back to 8388608. Alpha is not kept.
int enteroDeColor(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The "color" property holds the value that the colour picker and grabaPreferencias read; the
// style sheet only displays it. Change both together through this function, or the button would
// show one colour and save another.
void pintaColor(QPushButton *boton, const QColor &color)
{
    boton->setProperty("color", color);
    boton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }").arg(color.name()));
}

} // namespace

// Default of "Render Shapes" when the ini has no value for it: off for tfXLS, on for the other
// formats.
bool figurasPorDefecto(TipoFormato formato)
{
    return formato != TipoFormato::tfXLS;
}

// The order of the entries is the order on screen: a page, group or row is created when its first
// entry is met. Keys must be unique within a format, because a second entry with the same key
// would replace the first one's widget in m_controles.
std::vector<OpcionExportacion> opcionesDeFormato(TipoFormato formato)
{
    switch (formato) {
    case TipoFormato::tfHTML:
    case TipoFormato::tfHTM:
        // The text links group must come before the picture links group: they become indexes 0 and
        // 1 of m_ligas, and the link style handlers use those numbers. The two entries without a
        // group stand above the columns of the navigator page because they come first.
        return {
            op("Active Links", Tipo::Logico, 1, "Ligas Activas", kPagPreferencias, kGrpOpciones),
            op("Page End Lines", Tipo::Logico, 1, "Separador de Páginas", kPagPreferencias, kGrpOpciones),
            op("Optimize for IE", Tipo::Logico, 1, "Optimizar para Internet Explorer", kPagPreferencias,
               kGrpOpciones),
            op("Single File", Tipo::Logico, 1, "Una Sola Página", kPagNavegador, QString()),
            op("Show Navigator", Tipo::Logico, 1, "Mostrar Navegador", kPagNavegador, QString()),
            op("NavLinks - Use Text", Tipo::Logico, 1, "Usar Texto", kPagNavegador, kGrpLigas),
            op("NavLinks - Use Graphic", Tipo::Logico, 0, "Usar Imagenes", kPagNavegador, kGrpLigas),
            texto("NavLinks - First Text", Tipo::Texto, QString::fromUtf8("Ù"), "Primero:", kPagNavegador,
                  kGrpLigasTexto),
            texto("NavLinks - Prior Text", Tipo::Texto, QString::fromUtf8("×"), "Anterior:", kPagNavegador,
                  kGrpLigasTexto),
            texto("NavLinks - Next Text", Tipo::Texto, QString::fromUtf8("Ø"), "Siguiente:", kPagNavegador,
                  kGrpLigasTexto),
            texto("NavLinks - Last Text", Tipo::Texto, QString::fromUtf8("Ú"), "Ultimo:", kPagNavegador,
                  kGrpLigasTexto),
            texto("Font Name", Tipo::Texto, QStringLiteral("Wingdings"), "Fuente:", kPagNavegador,
                  kGrpLigasTexto),
            op("Font Size", Tipo::Entero, 14, "Tamaño:", kPagNavegador, kGrpLigasTexto),
            op("Font Color", Tipo::Color, 8388608, "Color:", kPagNavegador, kGrpLigasTexto),
            op("Font Bold", Tipo::Logico, 0, "Negrita", kPagNavegador, kGrpLigasTexto),
            op("Font Italic", Tipo::Logico, 0, "Itálica", kPagNavegador, kGrpLigasTexto),
            op("Font Underline", Tipo::Logico, 0, "Subrayada", kPagNavegador, kGrpLigasTexto),
            op("Font StrikeOut", Tipo::Logico, 0, "Tachada", kPagNavegador, kGrpLigasTexto),
            texto("NavLinks - First Graphic", Tipo::Imagen, {}, "Primero:", kPagNavegador, kGrpLigasImagen),
            texto("NavLinks - Prior Graphic", Tipo::Imagen, {}, "Anterior:", kPagNavegador, kGrpLigasImagen),
            texto("NavLinks - Next Graphic", Tipo::Imagen, {}, "Siguiente:", kPagNavegador, kGrpLigasImagen),
            texto("NavLinks - Last Graphic", Tipo::Imagen, {}, "Ultimo:", kPagNavegador, kGrpLigasImagen),
            op("Color BackGround", Tipo::Color, 16777215, "Fondo:", kPagNavegador, kGrpColores),
            op("Color BackGround Hover", Tipo::Color, 16711680, "Fondo Señalado:", kPagNavegador,
               kGrpColores),
            op("Color ForeGround Hover", Tipo::Color, 16777215, "Texto Señalado:", kPagNavegador,
               kGrpColores),
            lista("Navigator Type", ListasFijas::lfTipoNavegador, "Tipo:", kPagNavegador, kGrpNavegador),
            lista("Navigator Orientation", ListasFijas::lfOrientacionNavegador, "Orientación:", kPagNavegador,
                  kGrpNavegador),
            lista("Navigator Position", ListasFijas::lfPosicionNavegador, "Posición:", kPagNavegador,
                  kGrpNavegador),
        };
    // "Single File" is also a key of the HTML table, where it controls the navigator; here it is a
    // plain check box, and actualizaHabilitados tells the two apart by m_ligas.
    case TipoFormato::tfTXT:
        return {
            op("Page End Lines", Tipo::Logico, 1, "Separador de Páginas", kPagPreferencias, kGrpOpciones),
            op("Insert Page Breaks", Tipo::Logico, 1, "Salto de Página", kPagPreferencias, kGrpOpciones),
            op("Single File", Tipo::Logico, 1, "Un Solo Documento", kPagPreferencias, kGrpOpciones),
        };
    // The five sheet formats share one table. The group mixes numbers and check boxes, so it gets
    // a form layout, and the hiding step in construye relies on that to find the labels.
    case TipoFormato::tfXLS:
    case TipoFormato::tfWB1:
    case TipoFormato::tfWK2:
    case TipoFormato::tfDIF:
    case TipoFormato::tfSLK: {
        const QString formateo = QString::fromUtf8(" Formateo ");
        return {
            op("Column Spacing", Tipo::Entero, 0, "Espacios Columnas:", kPagPreferencias, formateo),
            op("Row Spacing", Tipo::Entero, -1, "Espacios Renglones:", kPagPreferencias, formateo),
            op("Scale X", Tipo::Entero, 1, "Escala X:", kPagPreferencias, formateo),
            op("Scale Y", Tipo::Entero, 1, "Escala Y:", kPagPreferencias, formateo),
            op("Pages Per Worksheet", Tipo::Entero, 0, "Páginas X Hoja de Trabajo:", kPagPreferencias,
               formateo),
            op("Auto Format Cells", Tipo::Logico, 0, "Formatear Celdas Automáticamente", kPagPreferencias,
               formateo),
            op("Page Margins", Tipo::Logico, 0, "Márgenes", kPagPreferencias, formateo),
            op("Print Grid Lines", Tipo::Logico, 0, "Mostrar Líneas de la Cuadrícula", kPagPreferencias,
               formateo),
        };
    }
    // "Active Links" and the binary graphics switch are both check boxes, so their group becomes a
    // two-column grid; the encoding choice is a separate radio box under it.
    case TipoFormato::tfRTF:
        return {
            op("Active Links", Tipo::Logico, 1, "Ligas Activas", kPagPreferencias, kGrpOpciones),
            op("Graphic Data In Binary", Tipo::Logico, 1, "Gráficos en Datos Binarios", kPagPreferencias,
               kGrpOpciones),
            radios("Document Enconding Type",
                   {QString::fromUtf8("Posición Exacta"), QString::fromUtf8("Fácil de Editar")},
                   " Tipo de Codificación ", kPagPreferencias),
        };
    // The three page names appear in tab order. Encryption and its password boxes are tied by the
    // key "Encryption Enabled" and the group kGrpCifrado, both used in actualizaHabilitados.
    case TipoFormato::tfPDF:
        return {
            op("Active Links", Tipo::Logico, 1, "Ligas Activas", kPagPreferencias, kGrpOpciones),
            lista("Encoding Font", ListasFijas::lfFontEncoding,
                  "Codificación de la Fuente:", kPagPreferencias, kGrpOpciones),
            radios("True Type Font",
                   {QStringLiteral("No Incluir"), QStringLiteral("Todo"), QStringLiteral("SubConjunto")},
                   " Información Fuentes 'TrueType' ", kPagPreferencias),
            op("Compression Enabled", Tipo::Logico, 1, "Comprimir Documento", kPagAvanzado, kGrpCompresion),
            lista("Compression Level", ListasFijas::lfCompressionLevel, "Nivel de Compresión:", kPagAvanzado,
                  kGrpCompresion, 2),
            op("Encryption Enabled", Tipo::Logico, 0, "Encriptar Documento", kPagAvanzado, QString()),
            lista("Encryption  Level", ListasFijas::lfEncryptionLevel, "Nivel:", kPagAvanzado, kGrpCifrado),
            texto("Encryption Pass Owner", Tipo::Clave, {}, "Clave del Dueño:", kPagAvanzado, kGrpCifrado),
            texto("Encryption Pass User", Tipo::Clave, {}, "Clave del Usuario:", kPagAvanzado, kGrpCifrado),
            op("UserPermissionPrint", Tipo::Logico, 1, "Imprimir", kPagAvanzado, kGrpPermisos),
            op("UserPermissionModify", Tipo::Logico, 1, "Modificar", kPagAvanzado, kGrpPermisos),
            op("UserPermissionCopy", Tipo::Logico, 1, "Copiar", kPagAvanzado, kGrpPermisos),
            op("UserPermissionAnnotation", Tipo::Logico, 0, "Anotar", kPagAvanzado, kGrpPermisos),
            op("UserPermissionFormFill", Tipo::Logico, 0, "Llenado de Forma", kPagAvanzado, kGrpPermisos),
            op("UserPermissionAccessibility", Tipo::Logico, 0, "Accesibilidad", kPagAvanzado, kGrpPermisos),
            op("UserPermissionDocumentAssembly", Tipo::Logico, 0, "Ensamble", kPagAvanzado, kGrpPermisos),
            op("UserPermissionHighResolutionPrint", Tipo::Logico, 0, "Impresión de Alta Resolución",
               kPagAvanzado, kGrpPermisos),
            lista("Page Layout", ListasFijas::lfPageLayout, "Distribución:", kPagUsuario, kGrpPagina),
            lista("Page Mode", ListasFijas::lfPageMode, "Modo:", kPagUsuario, kGrpPagina),
            op("Hide Menu Bar", Tipo::Logico, 0, "Barra del Menú", kPagUsuario, kGrpEsconder),
            op("Hide Tool Bar", Tipo::Logico, 0, "Barras de Herramientas", kPagUsuario, kGrpEsconder),
            op("Hide Windows UI", Tipo::Logico, 0, "Controles de Navegación", kPagUsuario, kGrpEsconder),
            lista("Page Transition Effect", ListasFijas::lfTransitionEffect, "Efecto Páginas:", kPagUsuario,
                  kGrpTransicion),
            op("Page Transition Duration", Tipo::Entero, 0, "Duración (Segundos):", kPagUsuario,
               kGrpTransicion),
        };
    // A format without a table still gets a working dialog, with just the page range and the
    // elements to export.
    default:
        return {};
    }
}

// The option table must be filled before construye runs, as the widgets come from it. The dialog
// takes ownership of the ini object but does not read it here; that waits for showEvent or accept.
DocumentDlg::DocumentDlg(TipoFormato formato, std::unique_ptr<ExportIniFile> ini, QWidget *parent)
    : VelaDlgModal(parent)
    , m_formato(formato)
    , m_ini(std::move(ini))
    , m_opciones(opcionesDeFormato(formato))
{
    setObjectName(QStringLiteral("DocumentDlg"));
    setWindowTitle(kCaption);
    setProperty("helpContext", 50520);
    construye();
}

// Defined here, where ExportIniFile is a complete type, as destroying a unique_ptr to it requires.
DocumentDlg::~DocumentDlg() = default;

QString DocumentDlg::captionGrupo(const QString &grupo)
{
    return grupo;
}

// Makes the widget for one entry and registers it under its key. The parent owns the widget; the
// caller places it in a layout and adds what surrounds it, such as a label, a browse button or a
// confirmation field. The casts in cargaPreferencias and grabaPreferencias depend on the widget
// class chosen here for each type, so change them together.
QWidget *DocumentDlg::creaControl(const OpcionExportacion &o, QWidget *padre)
{
    QWidget *control = nullptr;
    switch (o.tipo) {
    case Tipo::Logico:
        if (o.grupo == kGrpLigas) {
            auto *radio = new QRadioButton(o.caption, padre);
            // Without this, Qt would refuse to uncheck the one checked radio of the pair, and each
            // key could not be loaded on its own. The click handlers in construye keep the two
            // exclusive instead.
            radio->setAutoExclusive(false);
            control = radio;
        } else {
            control = new QCheckBox(o.caption, padre);
        }
        break;
    case Tipo::Entero: {
        auto *spin = new QSpinBox(padre);
        // A stored number outside this range is clamped by the spin box, so 20000 shows as 10000
        // and is saved back as 10000. Negative values are needed: the default of "Row Spacing" is
        // -1.
        spin->setRange(-1000, 10000);
        control = spin;
        break;
    }
    case Tipo::Texto:
    case Tipo::Clave:
        control = new QLineEdit(padre);
        if (o.tipo == Tipo::Clave) {
            static_cast<QLineEdit *>(control)->setEchoMode(QLineEdit::Password);
        }
        break;
    case Tipo::Imagen: {
        // Only the path field is the registered control. The browse button is added in construye,
        // which wraps both in one row.
        auto *edit = new QLineEdit(padre);
        control = edit;
        break;
    }
    case Tipo::Color: {
        auto *boton = new QPushButton(padre);
        boton->setFixedSize(48, 20);
        connect(boton, &QPushButton::clicked, this, [this, boton] {
            const QColor c = QColorDialog::getColor(boton->property("color").value<QColor>(), this);
            // A cancelled colour dialog returns an invalid colour, and the button then keeps the
            // one it had.
            if (c.isValid()) {
                pintaColor(boton, c);
            }
        });
        control = boton;
        break;
    }
    case Tipo::Lista:
        // Empty opciones means the texts come from the fixed list named by o.lista, in the order
        // llenaListaFija leaves them; the saved value is the position in that order.
        if (o.opciones.isEmpty()) {
            auto *combo = new QComboBox(padre);
            QStringList textos;
            llenaListaFija(o.lista, textos);
            combo->addItems(textos);
            control = combo;
        } else {
            auto *grupo = new QGroupBox(o.caption, padre);
            auto *lay = new QVBoxLayout(grupo);
            auto *botones = new QButtonGroup(grupo);
            for (int i = 0; i < o.opciones.size(); ++i) {
                auto *radio = new QRadioButton(o.opciones.at(i), grupo);
                // The button's id is its position, and that id is what the ini stores. Reordering
                // the texts in the table would change the meaning of values already saved: for
                // "True Type Font", 1 is the second text.
                botones->addButton(radio, i);
                lay->addWidget(radio);
            }
            // The box is the registered control, so it carries its button group for loading and
            // saving to find. It is stored as a plain QObject pointer, the same type that those
            // methods ask the property for.
            grupo->setProperty("botones", QVariant::fromValue(static_cast<QObject *>(botones)));
            control = grupo;
        }
        break;
    }
    control->setObjectName(o.clave);
    // The lookups by key read this map, so a widget left out of it would be neither loaded nor
    // saved.
    m_controles.insert(o.clave, control);
    return control;
}

// Builds the widgets in steps whose order matters: the fixed boxes, then the table's entries, then
// the links between controls that must already exist, then the hiding of unused rows, and last the
// size, which depends on what is still visible.
void DocumentDlg::construye()
{
    auto *lay = new QVBoxLayout(areaCliente());
    m_tabs = new QTabWidget(areaCliente());
    lay->addWidget(m_tabs);
    QHash<QString, QWidget *> paginas;
    QHash<QString, QVBoxLayout *> layouts;
    // Returns the layout of a page, creating page and tab on first use. Since Preferencias is
    // requested before the table is walked, it is the first tab for every format.
    const auto pagina = [&](const QString &nombre) {
        if (!paginas.contains(nombre)) {
            auto *p = new QWidget(m_tabs);
            auto *pl = new QVBoxLayout(p);
            m_tabs->addTab(p, nombre);
            paginas.insert(nombre, p);
            layouts.insert(nombre, pl);
        }
        return layouts.value(nombre);
    };

    // The pages and items to export, on every dialog.
    QVBoxLayout *pref = pagina(kPagPreferencias);
    auto *rango = new QGroupBox(QString::fromUtf8(" Rango de Páginas "), areaCliente());
    auto *rl = new QHBoxLayout(rango);
    m_rbTodas = new QRadioButton(QStringLiteral("Todas"), rango);
    m_rbRango = new QRadioButton(QStringLiteral("Algunas:"), rango);
    m_ePaginas = new QLineEdit(rango);
    m_rbTodas->setObjectName(QStringLiteral("rbTodas"));
    m_rbRango->setObjectName(QStringLiteral("rbRango"));
    m_ePaginas->setObjectName(QStringLiteral("ePaginas"));
    const QString hint =
        QString::fromUtf8("Escriba el Número y/o Rango de Páginas Separado por Comas. Por Ejemplo: 1,3,5-12");
    m_rbRango->setToolTip(hint);
    m_ePaginas->setToolTip(hint);
    rl->addWidget(m_rbTodas);
    rl->addWidget(m_rbRango);
    rl->addWidget(m_ePaginas, 1);
    m_rbTodas->setChecked(true);
    // Choosing the range by hand moves the cursor to its field, ready for typing. Setting the
    // radio from code does not emit clicked, so loading does not steal the focus.
    connect(m_rbRango, &QRadioButton::clicked, m_ePaginas, [this] { m_ePaginas->setFocus(); });
    m_ePaginas->installEventFilter(this);
    // textEdited fires for typing but not for setText, so typing a range selects "Algunas:" while
    // loading a stored text leaves the choice to cargaPreferencias.
    connect(m_ePaginas, &QLineEdit::textEdited, this, [this] { m_rbRango->setChecked(true); });
    pref->addWidget(rango);
    m_gbItems = new QGroupBox(QString::fromUtf8(" Elementos a Exportar "), areaCliente());
    m_gbItems->setObjectName(QStringLiteral("gbItemsToRender"));
    auto *il = new QHBoxLayout(m_gbItems);
    m_cbTextos = new QCheckBox(QStringLiteral("Textos"), m_gbItems);
    m_cbFiguras = new QCheckBox(QStringLiteral("Figuras"), m_gbItems);
    m_cbImagen = new QCheckBox(QString::fromUtf8("Imágenes"), m_gbItems);
    m_cbTextos->setObjectName(QStringLiteral("Render Text"));
    m_cbFiguras->setObjectName(QStringLiteral("Render Shapes"));
    m_cbImagen->setObjectName(QStringLiteral("Render Image"));
    // These are only starting values; cargaPreferencias replaces them, with a default for the
    // shapes that depends on the format.
    for (QCheckBox *c : {m_cbTextos, m_cbFiguras, m_cbImagen}) {
        c->setChecked(true);
        il->addWidget(c);
    }
    pref->addWidget(m_gbItems);

    // The format's own keys, by page and group; a group of check boxes only lays them out in two
    // columns, and the navigator's colours and combos stand beside its links.
    QHash<QString, QFormLayout *> formas;
    QHash<QString, QGridLayout *> rejillas;
    QHash<QString, bool> soloLogicos;
    // A separate pass, because the layout must be known when a group's first entry is placed, and
    // a later entry can change it. In the PDF options the first entry is a check box but the
    // second is a list, so the group ends as a form, while the permissions, check boxes
    // throughout, become a grid.
    for (const OpcionExportacion &o : m_opciones) {
        const QString k = o.pagina + QLatin1Char('/') + o.grupo;
        // Once an entry sets the flag to false, the later ones cannot turn it back. The link style
        // group is excluded because its two entries are radio buttons, which go one under the
        // other.
        soloLogicos.insert(k, soloLogicos.value(k, true) && o.tipo == Tipo::Logico && o.grupo != kGrpLigas);
    }
    QVBoxLayout *izquierda = nullptr;
    QVBoxLayout *derecha = nullptr;
    for (const OpcionExportacion &o : m_opciones) {
        QVBoxLayout *pl = pagina(o.pagina);
        if (o.pagina == kPagNavegador && !o.grupo.isEmpty()) {
            // The two columns are made when the first grouped entry of the navigator page arrives,
            // so they land under the ungrouped check boxes added before it.
            if (izquierda == nullptr) {
                auto *columnas = new QHBoxLayout;
                izquierda = new QVBoxLayout;
                derecha = new QVBoxLayout;
                columnas->addLayout(izquierda, 1);
                columnas->addLayout(derecha, 1);
                pl->addLayout(columnas);
            }
            // Colours and navigator type go to the right, link style, texts and pictures to the
            // left.
            pl = o.grupo == kGrpColores || o.grupo == kGrpNavegador ? derecha : izquierda;
        }
        QWidget *padrePagina = paginas.value(o.pagina);
        // This control is already a titled box, so it goes straight into the page and is not
        // entered in m_grupos.
        if (o.tipo == Tipo::Lista && !o.opciones.isEmpty()) {
            pl->addWidget(creaControl(o, padrePagina));
            continue;
        }
        if (o.grupo.isEmpty()) {
            pl->addWidget(creaControl(o, padrePagina));
            continue;
        }
        const QString clave = o.pagina + QLatin1Char('/') + o.grupo;
        if (soloLogicos.value(clave)) {
            if (!rejillas.contains(clave)) {
                auto *g = new QGroupBox(captionGrupo(o.grupo), padrePagina);
                // m_grupos is keyed by the title alone, while the layouts are keyed by page and
                // title. A title repeated on another page of the same format would replace the
                // first box here, and enabling would reach only the later one.
                m_grupos.insert(o.grupo, g);
                rejillas.insert(clave, new QGridLayout(g));
                pl->addWidget(g);
            }
            QGridLayout *gl = rejillas.value(clave);
            // The count before adding gives the cell, filling row by row: the fifth check box
            // finds n = 4 and goes to row 2, column 0.
            const int n = gl->count();
            gl->addWidget(creaControl(o, gl->parentWidget()), n / 2, n % 2);
            continue;
        }
        if (!formas.contains(clave)) {
            auto *g = new QGroupBox(captionGrupo(o.grupo), padrePagina);
            m_grupos.insert(o.grupo, g);
            auto *fl = new QFormLayout(g);
            formas.insert(clave, fl);
            if (o.grupo == kGrpLigasTexto || o.grupo == kGrpLigasImagen) {
                // Text links and picture links share one place; the link style shows one.
                if (m_ligas == nullptr) {
                    m_ligas = new QStackedWidget(padrePagina);
                    pl->addWidget(m_ligas);
                }
                m_ligas->addWidget(g);
            } else {
                pl->addWidget(g);
            }
        }
        QFormLayout *fl = formas.value(clave);
        QWidget *control = creaControl(o, fl->parentWidget());
        if (o.tipo == Tipo::Logico) {
            // A check box carries its own caption, so it takes the whole row without a label.
            fl->addRow(control);
        } else if (o.tipo == Tipo::Imagen) {
            auto *fila = new QWidget(fl->parentWidget());
            auto *h = new QHBoxLayout(fila);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(control, 1);
            auto *boton = new QPushButton(QStringLiteral("..."), fila);
            boton->setToolTip(QStringLiteral("Seleccionar Imagen"));
            boton->setFixedWidth(28);
            auto *edit = static_cast<QLineEdit *>(control);
            connect(boton, &QPushButton::clicked, this, [this, edit] {
                const QString archivo = QFileDialog::getOpenFileName(
                    this, QStringLiteral("Seleccionar Imagen"), edit->text(),
                    QString::fromUtf8("Imágenes (*.bmp *.png *.jpg *.jpeg *.gif)"));
                // Cancelling the file dialog gives an empty name, and the path already in the
                // field is kept.
                if (!archivo.isEmpty()) {
                    edit->setText(archivo);
                }
            });
            h->addWidget(boton);
            fl->addRow(o.caption, fila);
        } else if (o.tipo == Tipo::Clave) {
            fl->addRow(o.caption, control);
            auto *confirma = new QLineEdit(fl->parentWidget());
            confirma->setEchoMode(QLineEdit::Password);
            confirma->setObjectName(o.clave + QStringLiteral(" Confirmación"));
            // The confirmation field is held apart from m_controles under the same key: it is
            // compared with the password but not written to the ini.
            m_confirmaciones.insert(o.clave, confirma);
            fl->addRow(QString::fromUtf8("Confirmación:"), confirma);
            const QString k = o.clave;
            // editingFinished comes on Enter or when the field loses focus, so the comparison
            // waits until the user has finished typing the confirmation.
            connect(confirma, &QLineEdit::editingFinished, this, [this, k] { verificaConfirmacion(k); });
            // The user password is the last entry of the encryption group, so the notice ends up
            // at the bottom of the box, once, under both passwords.
            if (o.clave == QStringLiteral("Encryption Pass User")) {
                auto *aviso = new QLabel(kAvisoClave, fl->parentWidget());
                aviso->setObjectName(QStringLiteral("avisoClaves"));
                aviso->setWordWrap(true);
                fl->addRow(aviso);
            }
        } else {
            fl->addRow(o.caption, control);
        }
    }

    // The stretch keeps the boxes at the top when one column is shorter than the other.
    if (izquierda != nullptr) {
        izquierda->addStretch(1);
        derecha->addStretch(1);
    }
    if (m_formato == TipoFormato::tfHTML || m_formato == TipoFormato::tfHTM) {
        auto *texto = qobject_cast<QRadioButton *>(control(QStringLiteral("NavLinks - Use Text")));
        auto *imagen = qobject_cast<QRadioButton *>(control(QStringLiteral("NavLinks - Use Graphic")));
        // A click on a radio that is already on would switch it off, as the pair is not auto
        // exclusive. Each handler therefore sets both states outright and then shows the matching
        // page of the stack.
        connect(texto, &QRadioButton::clicked, this, [this, texto, imagen] {
            texto->setChecked(true);
            imagen->setChecked(false);
            m_ligas->setCurrentIndex(0);
        });
        connect(imagen, &QRadioButton::clicked, this, [this, texto, imagen] {
            imagen->setChecked(true);
            texto->setChecked(false);
            m_ligas->setCurrentIndex(1);
        });
        // Parented to the text links box, so it is enabled, disabled and shown with it.
        auto *fuente = new QPushButton(QStringLiteral("    Fuente"), m_grupos.value(kGrpLigasTexto));
        fuente->setObjectName(QStringLiteral("btnSetFont"));
        static_cast<QFormLayout *>(m_grupos.value(kGrpLigasTexto)->layout())->addRow(fuente);
        connect(fuente, &QPushButton::clicked, this, [this] {
            auto *nombre = qobject_cast<QLineEdit *>(control(QStringLiteral("Font Name")));
            auto *tamano = qobject_cast<QSpinBox *>(control(QStringLiteral("Font Size")));
            QFont actual(nombre->text(), tamano->value());
            actual.setBold(qobject_cast<QCheckBox *>(control(QStringLiteral("Font Bold")))->isChecked());
            actual.setItalic(qobject_cast<QCheckBox *>(control(QStringLiteral("Font Italic")))->isChecked());
            bool ok = false;
            const QFont f = QFontDialog::getFont(&ok, actual, this);
            if (ok) {
                nombre->setText(f.family());
                // pointSize is -1 for a font whose size was given in pixels; the spin box then
                // keeps its number.
                tamano->setValue(f.pointSize() > 0 ? f.pointSize() : tamano->value());
                qobject_cast<QCheckBox *>(control(QStringLiteral("Font Bold")))->setChecked(f.bold());
                qobject_cast<QCheckBox *>(control(QStringLiteral("Font Italic")))->setChecked(f.italic());
                qobject_cast<QCheckBox *>(control(QStringLiteral("Font Underline")))
                    ->setChecked(f.underline());
                qobject_cast<QCheckBox *>(control(QStringLiteral("Font StrikeOut")))
                    ->setChecked(f.strikeOut());
            }
        });
        for (const char *k : {"Single File", "Show Navigator"}) {
            // toggled also fires when cargaPreferencias sets the boxes, so actualizaHabilitados
            // must cope with being called half way through a load.
            connect(qobject_cast<QCheckBox *>(control(QString::fromLatin1(k))), &QCheckBox::toggled, this,
                    [this] { actualizaHabilitados(); });
        }
    }
    // Among the option tables only the PDF one has this key, so for the other formats the cast
    // gives null and nothing is connected.
    if (auto *cifra = qobject_cast<QCheckBox *>(control(QStringLiteral("Encryption Enabled")))) {
        connect(cifra, &QCheckBox::toggled, this, [this] { actualizaHabilitados(); });
    }
    if (esHojaSinExcel(m_formato)) {
        // Hidden controls still exist and remain in the maps, so their values are loaded and
        // written back unchanged when the dialog is accepted.
        m_gbItems->hide();
        for (const char *k : {"Pages Per Worksheet", "Page Margins", "Print Grid Lines"}) {
            QWidget *c = control(QString::fromLatin1(k));
            c->hide();
            if (auto *fl = qobject_cast<QFormLayout *>(c->parentWidget()->layout())) {
                // Only the number has a label of its own to hide; the two check boxes span their
                // rows and labelForField returns null for them.
                if (QWidget *etiqueta = fl->labelForField(c)) {
                    etiqueta->hide();
                }
            }
        }
    }
    for (QVBoxLayout *pl : std::as_const(layouts)) {
        pl->addStretch(1);
    }
    // The text, sheet and RTF formats use only Preferencias and so show no tab bar; HTML has two
    // pages and PDF three.
    m_tabs->setCurrentIndex(0);
    // One page needs no tab.
    m_tabs->tabBar()->setVisible(m_tabs->count() > 1);
    if (m_tabs->count() == 1) {
        m_tabs->setDocumentMode(true);
    }
    // HTML needs the extra width for its two columns. The height is taken last, after the unused
    // rows are hidden, so that they leave no room behind.
    resize(m_formato == TipoFormato::tfHTML || m_formato == TipoFormato::tfHTM ? 720 : 480,
           sizeHint().height());
}

void DocumentDlg::showEvent(QShowEvent *event)
{
    // Loads on the first show only. A later show event, for instance after hiding the dialog, must
    // not overwrite what the user has changed.
    if (!m_cargado) {
        m_cargado = true;
        cargaPreferencias();
    }
    VelaDlgModal::showEvent(event);
}

// Fills the widgets from the ini, using the table's default where a key has no value, then brings
// the enabled states into line. The casts are static because creaControl fixes the widget class
// for each type.
void DocumentDlg::cargaPreferencias()
{
    // Key names repeat between formats, such as "Active Links" in HTML, RTF and PDF, so the format
    // is set before the first read, as it is before the first write in grabaPreferencias.
    m_ini->setFormato(m_formato);
    const QString paginas = m_ini->leeTexto(QStringLiteral("Pages To Render"), QString());
    m_cbTextos->setChecked(m_ini->leeLogico(QStringLiteral("Render Text"), true));
    m_cbFiguras->setChecked(m_ini->leeLogico(QStringLiteral("Render Shapes"), figurasPorDefecto(m_formato)));
    m_cbImagen->setChecked(m_ini->leeLogico(QStringLiteral("Render Image"), true));
    // setText does not select a radio, so the next statement does it from the text: blank or only
    // spaces means all pages, while "1,3,5-12" selects the range.
    m_ePaginas->setText(paginas);
    (paginas.trimmed().isEmpty() ? m_rbTodas : m_rbRango)->setChecked(true);
    for (const OpcionExportacion &o : m_opciones) {
        QWidget *c = control(o.clave);
        switch (o.tipo) {
        case Tipo::Logico:
            static_cast<QAbstractButton *>(c)->setChecked(m_ini->leeLogico(o.clave, o.defecto != 0));
            break;
        case Tipo::Entero:
            static_cast<QSpinBox *>(c)->setValue(m_ini->leeEntero(o.clave, o.defecto));
            break;
        case Tipo::Texto:
        case Tipo::Imagen:
            static_cast<QLineEdit *>(c)->setText(m_ini->leeTexto(o.clave, o.defectoTexto));
            break;
        case Tipo::Clave:
            static_cast<QLineEdit *>(c)->setText(m_ini->leeClave(o.clave));
            // The confirmation starts equal to the stored password, so a user who only passes
            // through the field gets no error.
            m_confirmaciones.value(o.clave)->setText(static_cast<QLineEdit *>(c)->text());
            break;
        case Tipo::Color:
            pintaColor(static_cast<QPushButton *>(c), colorDeEntero(m_ini->leeEntero(o.clave, o.defecto)));
            break;
        case Tipo::Lista: {
            const int valor = m_ini->leeEntero(o.clave, o.defecto);
            if (auto *combo = qobject_cast<QComboBox *>(c)) {
                // An index that the list does not have falls back to the first entry: a stored 9
                // in a combo of three items selects item 0.
                combo->setCurrentIndex(valor >= 0 && valor < combo->count() ? valor : 0);
            } else if (auto *b = qobject_cast<QButtonGroup *>(c->property("botones").value<QObject *>())) {
                // button returns null for an unknown id, and the first radio is then checked,
                // matching the fallback of the combo.
                QAbstractButton *boton = b->button(valor);
                (boton != nullptr ? boton : b->button(0))->setChecked(true);
            }
            break;
        }
        }
    }
    if (m_ligas != nullptr) {
        // Loading does not emit clicked, so the stack page is set here. The picture key decides
        // alone: if both styles were stored as on, the pictures page shows.
        m_ligas->setCurrentIndex(
            qobject_cast<QRadioButton *>(control(QStringLiteral("NavLinks - Use Graphic")))->isChecked() ? 1
                                                                                                         : 0);
        // The link font shows in the link texts.
        QFont f(qobject_cast<QLineEdit *>(control(QStringLiteral("Font Name")))->text());
        // The texts are shown in the link font because the characters typed there may look quite
        // different in it; the default font, Wingdings, draws symbols in place of letters.
        for (const char *k : {"NavLinks - First Text", "NavLinks - Prior Text", "NavLinks - Next Text",
                              "NavLinks - Last Text"}) {
            control(QString::fromLatin1(k))->setFont(f);
        }
    }
    // Needed even though toggled calls it: a box whose loaded value equals its current state emits
    // nothing.
    actualizaHabilitados();
}

// Writes every entry of the table, including the disabled and hidden ones, so switching encryption
// off does not lose the passwords or the level.
void DocumentDlg::grabaPreferencias()
{
    m_ini->setFormato(m_formato);
    for (const OpcionExportacion &o : m_opciones) {
        QWidget *c = control(o.clave);
        switch (o.tipo) {
        case Tipo::Logico:
            m_ini->escribeLogico(o.clave, static_cast<QAbstractButton *>(c)->isChecked());
            break;
        case Tipo::Entero:
            m_ini->escribeEntero(o.clave, static_cast<QSpinBox *>(c)->value());
            break;
        case Tipo::Texto:
        case Tipo::Imagen:
            m_ini->escribeTexto(o.clave, static_cast<QLineEdit *>(c)->text());
            break;
        case Tipo::Clave:
            m_ini->escribeClave(o.clave, static_cast<QLineEdit *>(c)->text());
            break;
        case Tipo::Color:
            // Read from the property set by pintaColor, then packed with blue in the high byte,
            // the form cargaPreferencias unpacks.
            m_ini->escribeEntero(o.clave, enteroDeColor(c->property("color").value<QColor>()));
            break;
        case Tipo::Lista:
            if (auto *combo = qobject_cast<QComboBox *>(c)) {
                m_ini->escribeEntero(o.clave, combo->currentIndex());
            } else if (auto *b = qobject_cast<QButtonGroup *>(c->property("botones").value<QObject *>())) {
                // checkedId is -1 when no radio is checked; 0, the first choice, is saved instead.
                m_ini->escribeEntero(o.clave, qMax(0, b->checkedId()));
            }
            break;
        }
    }
    // An empty text stands for all pages. A range typed and then abandoned for "Todas" is
    // therefore not kept, and the next load selects "Todas" again.
    m_ini->escribeTexto(QStringLiteral("Pages To Render"),
                        m_rbRango->isChecked() ? m_ePaginas->text() : QString());
    m_ini->escribeLogico(QStringLiteral("Render Text"), m_cbTextos->isChecked());
    m_ini->escribeLogico(QStringLiteral("Render Shapes"), m_cbFiguras->isChecked());
    m_ini->escribeLogico(QStringLiteral("Render Image"), m_cbImagen->isChecked());
}

// Derives the enabled states from the current check boxes and keeps no state of its own, so it can
// be called at any time after construye and repeated at no cost.
void DocumentDlg::actualizaHabilitados()
{
    // The text format has "Single File" too but no navigator, so the test of m_ligas keeps it out
    // of this branch, where the navigator box is used without a null check.
    if (auto *unica = qobject_cast<QCheckBox *>(control(QStringLiteral("Single File")));
        unica != nullptr && m_ligas != nullptr) {
        auto *navegador = qobject_cast<QCheckBox *>(control(QStringLiteral("Show Navigator")));
        navegador->setEnabled(!unica->isChecked());
        // The navigator groups need several files and the navigator on. With "Single File" checked
        // they are disabled even if "Show Navigator" is still checked; that check is kept and
        // counts again when "Single File" is cleared.
        const bool activo = !unica->isChecked() && navegador->isChecked();
        for (const QString &g : {kGrpLigas, kGrpLigasTexto, kGrpLigasImagen, kGrpColores, kGrpNavegador}) {
            if (QGroupBox *grupo = m_grupos.value(g)) {
                grupo->setEnabled(activo);
            }
        }
    }
    if (auto *cifra = qobject_cast<QCheckBox *>(control(QStringLiteral("Encryption Enabled")))) {
        // The group exists whenever the check box does, since both come from the PDF table, so the
        // pointer is used directly.
        m_grupos.value(kGrpCifrado)->setEnabled(cifra->isChecked());
    }
}

// Compares one password with its confirmation after the latter is edited. Equal texts, two empty
// ones included, return silently.
void DocumentDlg::verificaConfirmacion(const QString &clave)
{
    QLineEdit *confirma = m_confirmaciones.value(clave);
    const auto *edit = qobject_cast<QLineEdit *>(control(clave));
    if (confirma == nullptr || edit == nullptr || confirma->text() == edit->text()) {
        return;
    }
    // The focus is set before the message, so that the user is back on the confirmation once it is
    // closed.
    confirma->setFocus();
    dsDialogoError(kCaption,
                   clave == QStringLiteral("Encryption Pass Owner")
                       ? QString::fromUtf8("La Clave del Dueño y su Confirmación no Son Iguales")
                       : QString::fromUtf8("La Clave del Usuario y su Confirmación no Son Iguales"));
}

void DocumentDlg::accept()
{
    // Accepting a dialog that was not shown would otherwise save the bare starting state of the
    // widgets over the stored values. Loading first makes it write back what was there.
    if (!m_cargado) {
        m_cargado = true;
        cargaPreferencias();
    }
    // Saved before the base class closes the dialog. Cancelling does not pass through here, so it
    // does not write the widgets' values.
    grabaPreferencias();
    VelaDlgModal::accept();
}

// Runs the dialog for one format with its own ini object, which the dialog owns and destroys on
// return. There is no result: a caller that needs the new settings reads them from the ini.
void muestraPreferenciasExportacion(TipoFormato formato, QWidget *parent)
{
    DocumentDlg dlg(formato, std::make_unique<ExportIniFile>(), parent);
    ejecutaModal(dlg);
}

} // namespace cardo
