#include "appserver/catalogos/demo_razones_invitadores.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

namespace cardo {

namespace {

// A test seal made for the demo: no authority issued it and its password was never kept.
const char *const kDemoCertificado = "-----BEGIN CERTIFICATE-----\n"
                                     "MIIB4TCCAUqgAwIBAgIEMDAwMTANBgkqhkiG9w0BAQsFADA7MTkwNwYDVQQDDDBB\n"
                                     "dXRvcmlkYWQgY2VydGlmaWNhZG9yYSBkZSBwcnVlYmFzIChzaW4gdmFsaWRleikw\n"
                                     "HhcNMjQwMTAxMDAwMDAwWhcNMzQxMjMxMjM1OTU5WjAvMS0wKwYDVQQDDCRDb21l\n"
                                     "cmNpYWxpemFkb3JhIGRlbCBCYWrDrW8gU0EgZGUgQ1YwgZ8wDQYJKoZIhvcNAQEB\n"
                                     "BQADgY0AMIGJAoGBAKyhpxOm2tR/zI/iHNIaelzb4goVkVlSrUgauBiFObcOi16d\n"
                                     "rQbdDOcqK1aH1IXPtQzbVx89dSJLeaCw/1gqQUHZALsxHmAS9se9haooXXnNK7OM\n"
                                     "Rn/u/AAIAVzYILPOr0FBNmQ5YE0mtavC7vTYBTUj2lBQAusPeWeciLOzIU4RAgMB\n"
                                     "AAEwDQYJKoZIhvcNAQELBQADgYEAm1vHs2OeBldAt6MSl1FG5rBWNwGJgM9sCLOi\n"
                                     "j+32Uq1xwcSJK3wr+E2qJv6ZeVec5jiDTTQrzc6TBQueYyhb8SVCSMGZnjG4RnOm\n"
                                     "YLKuBVAPMmRMW6tDIwDP3VsNTqpa/8JEkjV5LQghlwfHU1kzr3gWYBKaDlFkfB06\n"
                                     "mt1leK0=\n"
                                     "-----END CERTIFICATE-----\n";
const char *const kDemoLlavePrivada = "-----BEGIN ENCRYPTED PRIVATE KEY-----\n"
                                      "MIIC3TBXBgkqhkiG9w0BBQ0wSjApBgkqhkiG9w0BBQwwHAQIHbprfKThgR8CAggA\n"
                                      "MAwGCCqGSIb3DQIJBQAwHQYJYIZIAWUDBAEqBBDSSEhXy9R5dLWrKp9plFrqBIIC\n"
                                      "gKfjT4qUOfPENckVUvBuyMjP2cnKb+H3us3Z0dzZSj/haGNZOFZnxJQ9ZKyhubVT\n"
                                      "rA5Fs2POcezeaB6NDa01iwQbIstgVnTp9D0FbA8VrnjA2h7+Rc/DWp6xn0HBXjuT\n"
                                      "FZxNp9ufmqA3Ehdllc3idN9cuHEJ/JbyZoZTbfwKNs2LgfbLmDSBmQxJxkg1hm3E\n"
                                      "czs19yuGeVbjtDNEeKMH9taMOjcxaEdyW90+GI8D8TyKEwhIS2oU2tit9v1a7O/K\n"
                                      "ObpvIMm9amTm6ad5IIJj+EeguyxNmmPgrvP8fqmyrshrlB3dkVl8CEvVQAhH/SQC\n"
                                      "+S5VA6pYpkLkM6bTDwh+bSvDmVvwDQS2ob20/4OP+R2XzMfwiWwXf4YcUMQa7lv8\n"
                                      "r+lDqOcgrVj3Jt5jbG9Y4/CoBzDy7b5GBlyPE24IHczWVEFXeAVkyGW47w0SIv8R\n"
                                      "Q5VJrqJ4SuHBqchF1wKUWuFMqO9Bl4YJAF8oRfIf+olZOU7E4PFIVrLruCv2sFqd\n"
                                      "hueVkfj26HzXko1pFiPwLh3U4c2V47sHYiFk8ShTK0+sTxlYHzR1Np+2OG0kjN/6\n"
                                      "tGZgY+vuYtYRc+hWUSEtwe2qTmOaRkVV0lG9G6XxJNPb99HPplQGiWPqTS78g66v\n"
                                      "m88upQPB/FTnDmdpJ+o/kItkHIPYzg38nnd14kL/OsHsbipE3jkLgJa8tJ+NZA+z\n"
                                      "gsmRKONAbVgRPPPNm4Eid9d1QGyopjdR5jzwL6StqWnkUOdXuhtD7yTmb1dWXpcf\n"
                                      "UAqE7jsUeKcqYa4vM6SgwadkU5LJ/rTk53lojfOQaJFA6ChxiBWDrPSd71+CN5Qe\n"
                                      "P2vnFVQwhnDSa1f+o6LTG/8=\n"
                                      "-----END ENCRYPTED PRIVATE KEY-----\n";
const char *const kDemoLlavePublica = "-----BEGIN PUBLIC KEY-----\n"
                                      "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQCsoacTptrUf8yP4hzSGnpc2+IK\n"
                                      "FZFZUq1IGrgYhTm3Dotena0G3QznKitWh9SFz7UM21cfPXUiS3mgsP9YKkFB2QC7\n"
                                      "MR5gEvbHvYWqKF15zSuzjEZ/7vwACAFc2CCzzq9BQTZkOWBNJrWrwu702AU1I9pQ\n"
                                      "UALrD3lnnIizsyFOEQIDAQAB\n"
                                      "-----END PUBLIC KEY-----\n";

} // namespace

std::vector<std::pair<int, QString>> DemoRazonesInvitadores::globalesIdentificacion()
{
    return {{1, QString::fromUtf8("Empresa de Demostración, S.A. de C.V.")},
            {2, QStringLiteral("Av. Hidalgo")},
            {208, QStringLiteral("1520")},
            {3, QStringLiteral("Jardines del Moral")},
            {4, QString::fromUtf8("León")},
            {5, QStringLiteral("GTO")},
            {6, QStringLiteral("37160")},
            {7, QStringLiteral("477 712 3400")},
            {8, QStringLiteral("CBA050315KJ3")},
            {9, QStringLiteral("1234567890")},
            {12, QString::fromUtf8("María Guadalupe Ramírez Ortiz")}};
}

void DemoRazonesInvitadores::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    for (const auto &[numero, valor] : globalesIdentificacion()) {
        sqlExec(base,
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1) "
                               "ON CONFLICT (GL_CODIGO) DO NOTHING"),
                {numero, valor});
    }
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM RSOCIAL")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO RSOCIAL (RS_CODIGO, RS_NOMBRE, RS_CALLE, RS_NUMEXT, RS_COLONIA, RS_CIUDAD, "
                "RS_ENTIDAD, RS_CODPOST, RS_TEL, RS_EMAIL, RS_RFC, RS_INFO, RS_GUIA, RS_SUBSID, "
                "RS_RLEGAL, RS_RL_RFC, RS_GIRO, RS_STPS, RS_SELLO, RS_CERT, RS_SERIAL, RS_ISSUETO, "
                "RS_ISSUEBY, RS_VAL_INI, RS_VAL_FIN, RS_KEY_PU, RS_KEY_PR) VALUES (?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("BAJIO"),
             QString::fromUtf8("Comercializadora del Bajío SA de CV"),
             QString::fromUtf8("Av. Hidalgo"),
             QStringLiteral("1520"),
             QString::fromUtf8("Jardines del Moral"),
             QString::fromUtf8("León"),
             QStringLiteral("GTO"),
             QStringLiteral("37160"),
             QStringLiteral("477 712 3400"),
             QStringLiteral("nominas@bajio.example"),
             QStringLiteral("CBA050315KJ3"),
             QStringLiteral("1234567890"),
             QStringLiteral("0451"),
             0.5,
             QString::fromUtf8("María Guadalupe Ramírez Ortiz"),
             QStringLiteral("RAOG700812MT5"),
             QString::fromUtf8("Comercio al por mayor de calzado"),
             QStringLiteral("GTO-12345"),
             QStringLiteral("S"),
             QString::fromLatin1(kDemoCertificado),
             QStringLiteral("30303031"),
             QString::fromUtf8("Comercializadora del Bajío SA de CV"),
             QStringLiteral("Autoridad certificadora de pruebas (sin validez)"),
             QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
             QDateTime(QDate(2034, 12, 31), QTime(23, 59, 59)),
             QString::fromLatin1(kDemoLlavePublica),
             QString::fromLatin1(kDemoLlavePrivada)});
    sqlExec(base,
            QStringLiteral(
                "INSERT INTO RSOCIAL (RS_CODIGO, RS_NOMBRE, RS_CALLE, RS_NUMEXT, RS_COLONIA, RS_CIUDAD, "
                "RS_ENTIDAD, RS_CODPOST, RS_TEL, RS_RFC, RS_SUBSID, RS_RLEGAL, RS_SELLO) VALUES (?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
            {QStringLiteral("NORTE"), QString::fromUtf8("Servicios Administrativos del Norte SA de CV"),
             QString::fromUtf8("Calz. Madero"), QStringLiteral("850 Ote."), QStringLiteral("Centro"),
             QStringLiteral("Monterrey"), QStringLiteral("NL"), QStringLiteral("64000"),
             QStringLiteral("81 8340 2200"), QStringLiteral("SAN981120QW1"), 1.0,
             QString::fromUtf8("Jesús Alberto Treviño Garza")});
    const struct
    {
        int codigo;
        const char *nombre;
        const char *activo;
        int empleado;
        int idBio;
        const char *grupo;
    } invitadores[] = {
        {1, "María García López", "S", 1, 0, ""},
        {2, "José Hernández Ruiz", "S", 2, 0, ""},
        {3, "Visitas de Dirección General", "S", 0, 0, ""},
        {4, "Refugio Cárdenas Ibáñez", "N", 0, 0, ""},
    };
    // The terminal groups that the inviters' and employees' registrations name.
    const struct
    {
        const char *codigo;
        const char *descripcion;
    } grupos[] = {
        {"PLANTA", "Planta León"},
        {"COMEDO", "Comedor y cafetería"},
        {"OFICIN", "Oficinas corporativas"},
        {"ACCESO", "Caseta de acceso principal"},
    };
    for (const auto &g : grupos) {
        sqlExec(base, QStringLiteral("INSERT INTO GRUPOTERM (GP_CODIGO, GP_DESCRIP) VALUES (?, ?)"),
                {QString::fromLatin1(g.codigo), QString::fromUtf8(g.descripcion)});
    }
    for (const auto &i : invitadores) {
        sqlExec(base,
                QStringLiteral("INSERT INTO INVITA (IV_CODIGO, IV_NOMBRE, IV_ACTIVO, IV_MIFARE, IV_FEC_INI, "
                               "CB_CODIGO, IV_ID_BIO, IV_ID_GPO) VALUES (?, ?, ?, 'N', ?, ?, ?, ?)"),
                {i.codigo, QString::fromUtf8(i.nombre), QString::fromLatin1(i.activo), QDate(2026, 1, 1),
                 i.empleado == 0 ? QVariant() : QVariant(i.empleado), i.idBio, QString::fromLatin1(i.grupo)});
    }
    transaction.commit();
}

} // namespace cardo
