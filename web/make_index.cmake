# index.html from its template, with the default database's file inline. The page's parser
# turns CR LF into LF, so the lines go in with LF and the script puts the CR back.
file(READ ${DATABASE} zenbrio_database)
string(REPLACE "\r\n" "\n" DEFAULT_DATABASE "${zenbrio_database}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
