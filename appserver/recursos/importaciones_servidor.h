#pragma once

#include "appserver/core/operation_table.h"
#include "foundation/client_data_set.h"
#include "foundation/vela_params.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace cardo {

class RightsTable;
class Router;
class ServerStorage;

// The parsers of the HR import files, one declared layout per file, and the import lists and runs
// that differ from the generic ones. A line is read with the format its request names: 1
// "ASCII Delimitado" (fields separated by ",", blanks around them trimmed) or 0 "ASCII Longitud
// Fija (SDF)" (each field the width its layout gives, in order). Dates follow the request's date
// format (the twelve of lfFormatoImpFecha); numbers are read with "." as the decimal point.
//
// Layouts, in field order (name: kind, SDF width):
//   kardex ("KARDEX.DAT"): CB_CODIGO: integer 9, OPERACION: text 6, FECHA: date 10, CODIGO: text 6,
//     ADICIONALES: text 30, COMENTARIO: text 40;
//   hires: CB_CODIGO: integer 9 (0 the server assigns one), CB_APE_PAT, CB_APE_MAT, CB_NOMBRES: text 30,
//     CB_RFC: text 13, CB_SEGSOC: text 11, CB_CURP: text 18, CB_FEC_ING: date 10, CB_FEC_ANT: date 10,
//     CB_CONTRAT: text 1, CB_PUESTO, CB_CLASIFI, CB_TURNO: text 6, CB_SALARIO: number 10,
//     CB_NOMINA: integer 2;
//   loans (TipoImportar 0): CB_CODIGO: integer 9, PR_TIPO: text 1, PR_REFEREN: text 8,
//     PR_FECHA: date 10, PR_MONTO: number 12;
//   savings (1): CB_CODIGO: integer 9, AH_TIPO: text 1, AH_FECHA: date 10, AH_SALDO_I: number 12;
//   loan charges and credits (2): CB_CODIGO: integer 9, PR_TIPO: text 1, PR_REFEREN: text 8,
//     CR_FECHA: date 10, TIPO_MOV: text 1 ("C" charge, "A" credit), MONTO: number 12;
//   savings charges and credits (3): CB_CODIGO: integer 9, AH_TIPO: text 1, CR_FECHA: date 10,
//     TIPO_MOV: text 1, MONTO: number 12;
//   business e-mails ("CORREOS.DAT"): CB_CODIGO: integer 9, CORREO: text 100;
//   supervisors ("Importa.dat"): US_CORTO: text 15, US_NOMBRE: text 50, US_PASSWRD: text 30,
//     US_DOMAIN: text 30, US_CAMBIA, US_ES_EMP, US_USA_QTZ, US_A_CARDO: text 1 ("S" / "N"),
//     CM_CODIGO: text 10, CB_CODIGO: integer 9, GR_CODIGO: integer 4, US_EMAIL: text 100,
//     AREAS: text 100.
//
// Each parse answers RENGLON, CB_CODIGO (0 when the layout has none), the layout's fields,
// NUM_ERROR and DESC_ERROR, and ErrorCount. The hire file's catalogue check answers the codes of
// CB_PUESTO, CB_CLASIFI and CB_TURNO missing from their tables (DESC_ENTIDAD, CODIGO, DESCRIPCION).
// The renumbering pairs ("CB_CODIGO_OLD: integer 9, CB_CODIGO_NEW: integer 9") answer PRETTYNAME
// too; a pair errs when the old number is no employee's or the new one is taken. The supervisors' password
// travels back for the run, which creates the users from the reviewed rows; no list shows it and no log keeps
// it. A line errs with a missing or unreadable field, an employee number that is no employee's (a hire's
// number that is one), an e-mail without "@", or a supervisor whose password breaks the login module's rules,
// whose company the user may not open or whose name is taken. The parse, the lists and the runs
// need the right of their process.
class ImportacionesServidor final
{
public:
    // The fields of one line in its format; throws an Error naming the field that is missing.
    static QStringList campos(const QString &linea, int formato, const std::vector<int> &anchos);
    // A date of the file in one of the twelve formats; an invalid QDate when it does not read.
    static QDate fecha(QStringView texto, int formato);
    // Refuses a call without an open company, or of a group without the process's right.
    static void revisaSesion(RightsTable &rights, int proceso, const OperationCall &call);
    // The rows of a data packet member of the request; anything else raises an Error naming it.
    static void leePaquete(const OperationCall &call, const char *miembro, ClientDataSet &renglones);

    static void agrega(Router &router, ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
