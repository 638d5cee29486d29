-- The company's groups of biometric terminals: a person's registration names the group whose
-- terminals know his identifier.

CREATE TABLE GRUPOTERM (
    GP_CODIGO VARCHAR(6) NOT NULL PRIMARY KEY,
    GP_DESCRIP VARCHAR(30) NOT NULL DEFAULT ''
);
