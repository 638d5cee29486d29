/*
 * Builds the definition of a rights report as three bands (page header, column headings and
 * detail) and hands it to preparaReporte with the data set to print. definicion reads the filter,
 * company and group held by the object, so the setters have to be called before prepara. Headings
 * and detail take their column positions from the same constants, which keeps each right under its
 * number. The two static functions at the end turn the filter index of a save dialog into a format
 * and a file extension.
 */
#include "sistema/rep_derechos.h"

#include "foundation/client_data_set.h"

#include <QFileInfo>
#include <QImage>

namespace cardo {

namespace {

// Right n, counted from 0, starts at 250 + n * 22, so the eleven cells end at 250 + 11 * 22 = 492.
// A change here moves headings and detail together, and takes its room from the explanation
// column, which gets what is left of the width.
constexpr double kRdNombre = 250;
constexpr double kRdCelda = 22;
constexpr int kRdBits = 11;

ControlReporte rdEtiqueta(const QString &texto, QRectF rect,
                          Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop)
{
    ControlReporte c;
    c.clase = ControlReporte::Clase::Etiqueta;
    c.texto = texto;
    c.rect = rect;
    c.alineacion = alineacion;
    return c;
}

ControlReporte rdConFuente(ControlReporte c, const QFont &fuente)
{
    c.fuente = fuente;
    c.tieneFuente = true;
    return c;
}

} // namespace

QString RepDerechos::filtroCaption() const
{
    return m_todos ? QStringLiteral("Todos Los Derechos")
                   : QStringLiteral("Unicamente Los Derechos Asignados");
}

DefinicionReporte RepDerechos::definicion(const QString &fechaImpresion) const
{
    DefinicionReporte d;
    d.titulo = QString::fromUtf8(kCaption);
    d.pagina = QSizeF(792, 612);
    d.fuente = QFont(QStringLiteral("Arial"), 8);
    const double ancho = d.anchoUtil();
    QFont negritas(QStringLiteral("Arial"), 8);
    negritas.setBold(true);
    QFont titulo(QStringLiteral("Arial"), 12);
    titulo.setBold(true);

    BandaReporte encabezado;
    encabezado.clase = BandaReporte::Clase::EncabezadoPagina;
    encabezado.alto = 66;
    encabezado.fuente = d.fuente;
    encabezado.controles.push_back(
        rdConFuente(rdEtiqueta(QString::fromUtf8("Asignación De Derechos de Acceso a Cardo"),
                               {0, 0, ancho, 18}, Qt::AlignHCenter | Qt::AlignTop),
                    titulo));
    encabezado.controles.push_back(rdEtiqueta(QString::fromUtf8("Fecha de Impresión: ") + fechaImpresion,
                                              {ancho - 200, 2, 200, 12}, Qt::AlignRight | Qt::AlignTop));
    ControlReporte regla;
    regla.clase = ControlReporte::Clase::Linea;
    regla.rect = QRectF(0, 21, ancho, 0);
    encabezado.controles.push_back(regla);
    encabezado.controles.push_back(
        rdConFuente(rdEtiqueta(QStringLiteral("Empresa:"), {0, 27, 60, 12}), negritas));
    encabezado.controles.push_back(rdEtiqueta(m_empresa, {62, 27, 400, 12}));
    encabezado.controles.push_back(
        rdConFuente(rdEtiqueta(QStringLiteral("Grupo:"), {0, 41, 60, 12}), negritas));
    encabezado.controles.push_back(rdEtiqueta(m_grupo, {62, 41, 400, 12}));
    encabezado.controles.push_back(
        rdEtiqueta(QStringLiteral("Página # "), {ancho - 200, 27, 160, 12}, Qt::AlignRight | Qt::AlignTop));
    // The number is a control of its own because it is an expression, not fixed text. Its label,
    // right aligned, ends at ancho - 200 + 160 = ancho - 40, just where this one begins.
    ControlReporte pagina;
    pagina.clase = ControlReporte::Clase::Expresion;
    pagina.texto = QStringLiteral("PAGENUMBER");
    pagina.rect = QRectF(ancho - 40, 27, 40, 12);
    pagina.alineacion = Qt::AlignLeft | Qt::AlignTop;
    encabezado.controles.push_back(pagina);
    encabezado.controles.push_back(
        rdEtiqueta(filtroCaption(), {ancho - 300, 41, 300, 12}, Qt::AlignRight | Qt::AlignTop));
    d.bandas.push_back(encabezado);

    BandaReporte columnas;
    columnas.clase = BandaReporte::Clase::EncabezadoColumnas;
    columnas.alto = 36;
    columnas.fuente = negritas;
    // The gray fill goes in ahead of the labels that share its area. An image has whole pixels, so
    // its width is cut to an int while the rectangle keeps the full one.
    ControlReporte fondo;
    fondo.clase = ControlReporte::Clase::Imagen;
    fondo.rect = QRectF(0, 0, ancho, 34);
    fondo.imagen = QImage(int(ancho), 34, QImage::Format_RGB32);
    fondo.imagen.fill(QColor(0xc0, 0xc0, 0xc0));
    columnas.controles.push_back(fondo);
    columnas.controles.push_back(rdEtiqueta(QStringLiteral("Derechos de Acceso"), {2, 3, kRdNombre, 12}));
    const char *const explicaciones[] = {"Consultar", "Agregar", "Borrar", "Cambiar", "Imprimir"};
    QFont chica(QStringLiteral("Arial"), 5);
    for (int bit = 0; bit < kRdBits; ++bit) {
        const double x = kRdNombre + bit * kRdCelda;
        // A space pads the one-digit numbers: bit 0 gives "# 1", bit 9 gives "#10".
        const QString encabezadoBit =
            bit < 9 ? QStringLiteral("# %1").arg(bit + 1) : QStringLiteral("#%1").arg(bit + 1);
        columnas.controles.push_back(
            rdEtiqueta(encabezadoBit, {x, 3, kRdCelda, 12}, Qt::AlignHCenter | Qt::AlignTop));
        // The first five rights have a fixed caption under their number. Its box is 2 wider than
        // the cell on each side and so keeps the same center: 248 to 274 for bit 0, around the
        // cell from 250 to 272.
        if (bit < 5) {
            columnas.controles.push_back(
                rdConFuente(rdEtiqueta(QString::fromLatin1(explicaciones[bit]), {x - 2, 17, kRdCelda + 4, 10},
                                       Qt::AlignHCenter | Qt::AlignTop),
                            chica));
        }
    }
    // 492 + 6 = 498, also used below as the left edge of RI_COMENTA.
    const double xExplica = kRdNombre + kRdBits * kRdCelda + 6;
    columnas.controles.push_back(
        rdEtiqueta(QString::fromUtf8("Explicación"), {xExplica, 3, ancho - xExplica, 12}));
    d.bandas.push_back(columnas);

    BandaReporte detalle;
    detalle.clase = BandaReporte::Clase::Detalle;
    detalle.alto = 12;
    detalle.fuente = d.fuente;
    ControlReporte nombre;
    nombre.clase = ControlReporte::Clase::Campo;
    nombre.texto = QStringLiteral("RI_NOMBRE");
    nombre.rect = QRectF(2, 1, kRdNombre - 4, 10);
    nombre.multilinea = true;
    detalle.controles.push_back(nombre);
    for (int bit = 0; bit < kRdBits; ++bit) {
        ControlReporte celda;
        celda.clase = ControlReporte::Clase::Campo;
        // Field numbers start at 00 and headings at 1: the cell under "# 1" reads RI_ITEM_00 and
        // the one under "#11" reads RI_ITEM_10.
        celda.texto = QStringLiteral("RI_ITEM_%1").arg(bit, 2, 10, QLatin1Char('0'));
        celda.rect = QRectF(kRdNombre + bit * kRdCelda, 1, kRdCelda, 10);
        celda.alineacion = Qt::AlignHCenter | Qt::AlignTop;
        // Only a granted bit prints.
        celda.formato = [](const ValorExpr &valor) {
            return valor.texto == u"S" ? QStringLiteral("S") : QString();
        };
        detalle.controles.push_back(celda);
    }
    ControlReporte comenta;
    comenta.clase = ControlReporte::Clase::Campo;
    comenta.texto = QStringLiteral("RI_COMENTA");
    comenta.rect = QRectF(xExplica, 1, ancho - xExplica, 10);
    comenta.multilinea = true;
    detalle.controles.push_back(comenta);
    d.bandas.push_back(detalle);
    return d;
}

ReportePreparado RepDerechos::prepara(ClientDataSet &datos, const QString &fechaImpresion) const
{
    // An inactive or empty data set does not reach preparaReporte. Title and page size are still
    // filled in with the values used in definicion, so a change to either has to be made in both
    // places.
    if (!datos.isActive() || datos.isEmpty()) {
        ReportePreparado vacio;
        vacio.titulo = QString::fromUtf8(kCaption);
        vacio.tamanoPagina = QSizeF(792, 612);
        return vacio;
    }
    return preparaReporte(definicion(fechaImpresion), datos);
}

TipoFormato RepDerechos::formatoDeFiltro(int indice)
{
    // Filters count from 1, so index 1 falls to the default together with 0 and anything above 4.
    switch (indice) {
    case 2:
        return TipoFormato::tfRTF;
    case 3:
        return TipoFormato::tfHTML;
    case 4:
        return TipoFormato::tfPDF;
    default:
        return TipoFormato::tfXLS;
    }
}

QString RepDerechos::conExtension(const QString &archivo, int indice)
{
    // Any suffix counts, even one that disagrees with the filter: "Derechos.txt" with index 4
    // stays as it is, while "Derechos" becomes "Derechos.pdf".
    if (!QFileInfo(archivo).suffix().trimmed().isEmpty()) {
        return archivo;
    }
    switch (formatoDeFiltro(indice)) {
    case TipoFormato::tfRTF:
        return archivo + QStringLiteral(".rtf");
    case TipoFormato::tfHTML:
        return archivo + QStringLiteral(".html");
    case TipoFormato::tfPDF:
        return archivo + QStringLiteral(".pdf");
    default:
        return archivo + QStringLiteral(".xlsx");
    }
}

} // namespace cardo
