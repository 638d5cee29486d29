#pragma once

#include "foundation/xml_data_packet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cardo {

// The fields of an authorised-concepts file that carry its version and authorisation: they are
// never copied into a concept, whose approval is the one of the import's own authoriser.
QStringList camposVersionArchivoConceptos();

// Reads a concepts file for the import. The whole file is checked before any concept is written:
// its size, its XML (no DTD, no entities), CO_NUMERO, CO_DESCRIP and CO_FORMULA declared, and
// every other field one of camposConcepto, of the version fields or AUTORIZADO. Any failure
// raises a ValidationError "Archivo inválido ('ruta')" + line break + "Favor de seleccionar otro
// archivo".
XmlDataPacket leeArchivoConceptos(const QString &ruta, const QStringList &camposConcepto,
                                  qsizetype maxBytes = 16 * 1024 * 1024);

class DmCatalogos;

enum class RespuestaSobreescribe { Si, No, SiATodos };

// The questions of an import, asked by the import dialog (the tests give their own).
struct PreguntasImportacion final
{
    // With the special concept permission: whether concepts with a reserved identity are imported
    // too (false ends the import).
    std::function<bool()> confirmaReservados;
    // Without it: the notice that they are skipped.
    std::function<void()> avisaReservados;
    // Whether the concept that already exists is overwritten.
    std::function<RespuestaSobreescribe(int numero, const QString &actual, const QString &nuevo)>
        sobreescribe;
};

struct ResultadoImportacion final
{
    // The import went on past the reserved-identity question and the authoriser's login.
    bool autorizado = false;
    std::vector<int> importados;
    // Skipped because the type would change on a concept with calculated amounts.
    std::vector<int> omitidos;
    // The text shown when the import ends.
    QString texto;
};

// Writes the rows of a concepts file (read by leeArchivoConceptos) into the catalogue after one
// authoriser login: every row, or those of seleccion in its order (seleccion empty with algunos:
// nothing). An existing concept is asked about until Yes to all; a No skips only that concept. A
// concept with a reserved identity is skipped without the special permission. A concept whose
// type would change although it has calculated amounts is not written and is listed as omitted.
// The version fields of an authorised file never reach the record: the approval is the import's
// authoriser's. A row the data module refuses raises its error; the rows before it stay written.
// The number check of the concepts and the import flag are restored in every case.
ResultadoImportacion importaConceptos(DmCatalogos &dm, const XmlDataPacket &archivo, bool algunos,
                                      const std::vector<int> &seleccion,
                                      const PreguntasImportacion &preguntas);

} // namespace cardo
