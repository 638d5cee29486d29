-- The motive of an authorization is a code of the motives' catalogue, six characters long.
ALTER TABLE CHECADAS ALTER COLUMN CH_RELOJ TYPE VARCHAR(6);
