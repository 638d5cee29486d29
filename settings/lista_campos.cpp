/*
 * Keeps the company's additional fields and sorts them into classifications. add fills in a field
 * and works out its number from the field name, and assign rebuilds another list through add. A
 * field with an empty classification is an available one, so cargarDisponibles is cargarEscogidos
 * with an empty code, and borrarClasificacion makes fields available again by resetting them.
 * Loading either list first sorts the fields held here.
 */
#include "settings/lista_campos.h"

#include "foundation/listas_fijas.h"

#include <algorithm>

namespace cardo {

QString CampoAdicional::nombre() const
{
    return QStringLiteral("%1 # %2").arg(obtieneElemento(ListasFijas::lfExCampoTipo, int(tipo))).arg(indice);
}

QString CampoAdicional::textoEscogido() const
{
    return QStringLiteral("%1 ( %2 )").arg(letrero, nombre());
}

QString CampoAdicional::campoTexto() const
{
    // Works on a copy, as replace changes the text in place. CB_G_BOL01 gives CB_G_DES01; a name
    // without "_BOL" comes back unchanged.
    QString texto = campo;
    return texto.replace(QStringLiteral("_BOL"), QStringLiteral("_DES"), Qt::CaseInsensitive);
}

bool CampoAdicional::antesQue(const CampoAdicional &otro) const
{
    // The position decides, and the field name only settles a tie.
    if (posicion != otro.posicion) {
        return posicion < otro.posicion;
    }
    return campo.compare(otro.campo, Qt::CaseInsensitive) < 0;
}

// Type, field name, entity and number stay, so the field remains in the list and can be chosen
// again.
void CampoAdicional::inicializa()
{
    clasificacion.clear();
    letrero.clear();
    valorDefault.clear();
    mostrar = ExMostrar::arSiempre;
    posicion = 0;
}

CampoAdicional &ListaCampos::add(ExCampoTipo tipo, const QString &letrero, const QString &campo,
                                 const QString &valorDefault, const QString &clasificacion, quint16 posicion,
                                 ExMostrar mostrar, qint16 entidad, quint16 anchoTexto,
                                 const QString &valores, bool obligatorio)
{
    CampoAdicional c;
    c.tipo = tipo;
    c.letrero = letrero;
    c.campo = campo;
    c.valorDefault = valorDefault;
    c.clasificacion = clasificacion;
    c.posicion = posicion;
    c.mostrar = mostrar;
    c.entidad = entidad;
    c.anchoTexto = anchoTexto;
    c.valoresTexto = valores;
    c.obligatorio = obligatorio;
    // The 9th and 10th characters, a "_" among them read as "0": CB_G_TEX_1 is 1, CB_G_TEX10 is 10.
    QString digitos = campo.mid(8, 2);
    const qsizetype guion = digitos.indexOf(QLatin1Char('_'));
    if (guion >= 0) {
        digitos[guion] = QLatin1Char('0');
    }
    bool ok = false;
    const int indice = digitos.toInt(&ok);
    // A name too short to have these characters, or with letters there, gets number 0.
    c.indice = ok ? indice : 0;
    m_campos.push_back(std::move(c));
    // The reference is to a place in the list: after ordena another field may be there.
    return m_campos.back();
}

void ListaCampos::assign(const ListaCampos &source)
{
    // Without this test, clear would empty the source before it is copied.
    if (&source == this) {
        return;
    }
    clear();
    for (const CampoAdicional &c : source.m_campos) {
        add(c.tipo, c.letrero, c.campo, c.valorDefault, c.clasificacion, c.posicion, c.mostrar, c.entidad,
            c.anchoTexto, c.valoresTexto, c.obligatorio);
    }
}

QString ListaCampos::getLetreroEntidad(qint16 entidad) const
{
    for (const CampoAdicional &c : m_campos) {
        // Only table fields that are captured are looked at, and the first match in the present
        // order gives the label.
        if (c.capturar() && c.tipo == ExCampoTipo::xctTabla && c.entidad == entidad) {
            return c.letrero;
        }
    }
    return QString();
}

CampoAdicional *ListaCampos::getCampoPorField(const QString &campo)
{
    if (campo.trimmed().isEmpty()) {
        return nullptr;
    }
    for (CampoAdicional &c : m_campos) {
        if (c.campo.compare(campo, Qt::CaseInsensitive) == 0) {
            // The pointer leads into the list itself, so changes through it are kept, but a later
            // ordena can put another field in its place.
            return &c;
        }
    }
    return nullptr;
}

void ListaCampos::ordena()
{
    std::stable_sort(m_campos.begin(), m_campos.end(),
                     [](const CampoAdicional &a, const CampoAdicional &b) { return a.antesQue(b); });
}

QStringList ListaCampos::cargarDisponibles()
{
    return cargarEscogidos(QString());
}

QStringList ListaCampos::cargarEscogidos(const QString &clasificacion)
{
    // Sorting here lets callers change positions freely between loads. The classification below is
    // compared by exact case, unlike the field names.
    ordena();
    QStringList campos;
    for (const CampoAdicional &c : m_campos) {
        if (c.clasificacion == clasificacion) {
            campos.append(c.campo);
        }
    }
    return campos;
}

void ListaCampos::borrarClasificacion(const QString &codigo)
{
    for (CampoAdicional &c : m_campos) {
        if (c.clasificacion == codigo) {
            c.inicializa();
        }
    }
}

} // namespace cardo
