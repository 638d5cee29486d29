#pragma once

#include "foundation/rango_salarial.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <string>
#include <vector>

namespace cardo {

class DmCatalogos;

// What the positions need from the rest of the program. The shell fills it when it makes the
// data modules; the tests give their own.
struct ContextoPuestos final
{
    // Tells the shell which entities changed.
    std::function<void(const std::vector<int> &entidades)> setDataChange;
    // Fetches again the training plan of the employee records module.
    std::function<void()> refrescaPlanCapacitacion;
    // The fixed-perception catalogue as the salary lists show it, in its order. Unset: the
    // catalogue's codes and descriptions alone.
    std::function<void(std::vector<OtrasPer> &lista)> llenaOtrasPer;
};

// The "codigo=descripcion" texts of the position list kept one after another in one text, each
// followed by a line break: a company's thousands of positions cost one text and one table of
// where each ends, not one text each.
class TextosPuestos final
{
public:
    TextosPuestos() = default;
    explicit TextosPuestos(const QStringList &textos);

    qsizetype size() const { return qsizetype(m_fines.size()); }
    bool isEmpty() const { return m_fines.empty(); }
    // The text of a row, as it was given (a line break inside it included).
    QStringView texto(qsizetype fila) const
    {
        const qsizetype inicio = fila == 0 ? 0 : m_fines[std::size_t(fila - 1)] + 1;
        return QStringView(m_todo).mid(inicio, m_fines[std::size_t(fila)] - inicio);
    }
    void agrega(QStringView texto);
    QStringList lista() const;

    // Takes the texts of the UTF-8 given, each one followed by a line break, when it holds as
    // many line breaks as the rows given (otherwise false and nothing taken).
    bool tomaUtf8(const std::string &utf8, qsizetype filas);

private:
    QString m_todo;
    std::vector<qsizetype> m_fines; // where the line break after each text is
};

// One item of the positions' lists: "codigo=descripcion" and its object (for the tools, 1 when the
// position has the tool, 0 when not).
struct ElementoPuesto final
{
    QString texto;
    int objeto = 0;

    // The part before the "=".
    QString nombre() const { return texto.section(QLatin1Char('='), 0, 0); }
};

// The positions of the catalogs module: the catalogue cdsPuestos (written under number 0) with
// its lookup copy cdsPuestosLookup, the fixed perceptions (cdsPercepFijas) and tools (cdsPtoTools)
// of the current position, the competency groups of a position (cdsGpoCompPuesto, written after
// the position) and the list routines that other screens use.
//
// A position is written first; its competency groups go only when the server took it, so that a
// code refused as a duplicate never attaches rows to the position that already holds it. Once the
// position is taken the shell is told of kEntidades and the employee module's training plan is
// fetched again.
class PuestosCatalogos final
{
public:
    static constexpr int kCatalogoPuestos = 0;
    static constexpr int kCatalogoGruposCompetencia = 72;
    static constexpr int kEntidades[] = {16, 84, 59, 379};
    static constexpr const char *kCodigoConEspacios = "Código De Puesto No Puede Contener Espacios";
    static constexpr const char *kPuestoSinGrabar =
        "Grabe el puesto antes de asignarle percepciones fijas o herramientas";
    static constexpr const char *kSinParteGravada =
        " La Parte Gravada no ha sido Calculada, al Guardar el Registro se Calculará";

    static ContextoPuestos &contexto(DmCatalogos &dm);
    static void setContexto(DmCatalogos &dm, ContextoPuestos contexto);

    // The code of the current position of cdsPuestos; empty when there is none.
    static QString puestoActual(DmCatalogos &dm);

    // Refetches the position's fixed perceptions and opens their dialog; opens the tools dialog.
    // A position with changes the server has not taken is refused with kPuestoSinGrabar, here
    // and in the two writes below.
    static void setPuestoPercepcionesFijas(DmCatalogos &dm);
    static void setPuestoHerramientas(DmCatalogos &dm);

    // The fixed-perception catalogue for the dialog's available list.
    static std::vector<OtrasPer> percepcionesDisponibles(DmCatalogos &dm);
    // The position's fixed perceptions become the codes given, numbered 1 to n in that order, and
    // are sent. True when the server took every row.
    static bool descargaPercepciones(DmCatalogos &dm, const QStringList &codigos);

    // Every tool ("codigo=descripcion", object 0) by description, then the position's tools marked
    // with object 1; one that the catalogue lacks is added as "codigo= ???" with object 1.
    static void cargaListaHerramientas(DmCatalogos &dm, std::vector<ElementoPuesto> &lista);
    // The position's tools become the items whose object is above 0, and are sent. True when the
    // server took every row.
    static bool descargaHerramientas(DmCatalogos &dm, const std::vector<ElementoPuesto> &lista);

    // Every position ("codigo=descripcion") in the catalogue's order, or only the active ones,
    // fetched anew into a data set of its own.
    static void cargaListaPuestos(DmCatalogos &dm, QStringList &lista, bool soloActivos);
    static TextosPuestos textosListaPuestos(DmCatalogos &dm, bool soloActivos);
    // The same list from a positions packet already fetched.
    static TextosPuestos listaPuestosDePaquete(const QByteArray &paquete, bool soloActivos);
    // Adds a course (or a certification) to a position in the training matrices.
    static void guardaEntrenaPuestosProg(DmCatalogos &dm, const QString &puesto, const QString &curso,
                                         bool matrizCursos);
    // The same for each of the positions, in their order.
    static void guardaEntrenaPuestosProg(DmCatalogos &dm, const QStringList &puestos, const QString &curso,
                                         bool matrizCursos);
    // Appends "codigo=descripcion" of every active event; the list is not cleared first.
    static void cargaListaEventos(DmCatalogos &dm, QStringList &lista);
};

} // namespace cardo
