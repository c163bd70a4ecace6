<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>FindMatchModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Société</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Annuaire</translation>
    </message>
</context>
<context>
    <name>SyncPage</name>
    <message>
        <source>https://dav.example.org/ or a host name</source>
        <translation>https://dav.example.org/ ou un nom d’hôte</translation>
    </message>
    <message>
        <source>Find them first</source>
        <translation>Cherchez-les d’abord</translation>
    </message>
    <message>
        <source>Fi&amp;nd Address Books</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>Find Address Books</source>
        <translation>Chercher les carnets d’adresses</translation>
    </message>
    <message>
        <source>Sync &amp;when Orvandy starts</source>
        <translation>Synchroniser &amp;quand Orvandy démarre</translation>
    </message>
    <message>
        <source>Sync when Orvandy starts</source>
        <translation>Synchroniser quand Orvandy démarre</translation>
    </message>
    <message>
        <source>0: never</source>
        <translation>0 : jamais</translation>
    </message>
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Oublier</translation>
    </message>
    <message>
        <source>Forget the trusted certificate</source>
        <translation>Oublier le certificat approuvé</translation>
    </message>
    <message>
        <source>Sync &amp;every %1 minutes while it runs</source>
        <translation>Synchroniser &amp;toutes les %1 min tant qu’il tourne</translation>
    </message>
    <message>
        <source>&amp;Trusted certificate:</source>
        <translation>C&amp;ertificat approuvé :</translation>
    </message>
    <message>
        <source>Trusted certificate&apos;s SHA-256 fingerprint</source>
        <translation>Empreinte SHA-256 du certificat approuvé</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Serveur :</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe :</translation>
    </message>
    <message>
        <source>&amp;Address book:</source>
        <translation>C&amp;arnet :</translation>
    </message>
    <message>
        <source>Kept in the secret store</source>
        <translation>Conservé dans le trousseau</translation>
    </message>
    <message>
        <source>Trust this certificate? Only a certificate with exactly this fingerprint is then accepted from this server.</source>
        <translation>Faire confiance à ce certificat ? Seul un certificat ayant exactement cette empreinte sera alors accepté de ce serveur.</translation>
    </message>
    <message>
        <source>Type the server first: its address (https://dav.example.org/) or its host name.</source>
        <translation>Saisissez d’abord le serveur : son adresse (https://dav.example.org/) ou son nom d’hôte.</translation>
    </message>
    <message>
        <source>The sync settings are saved, but the password is not: %1</source>
        <translation>Les réglages de synchronisation sont enregistrés, mais pas le mot de passe : %1</translation>
    </message>
    <message>
        <source>The sync settings are saved, but the secret store kept the old password: %1</source>
        <translation>Les réglages de synchronisation sont enregistrés, mais le trousseau a gardé l’ancien mot de passe : %1</translation>
    </message>
</context>
<context>
    <name>TMorePage</name>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Portable</translation>
    </message>
    <message>
        <source>The mobile phone, in the mask of the contact&apos;s country</source>
        <translation>Le téléphone portable, dans le masque du pays du contact</translation>
    </message>
    <message>
        <source>Mobile:</source>
        <translation>Portable :</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Fonction</translation>
    </message>
    <message>
        <source>The contact&apos;s job title</source>
        <translation>La fonction du contact</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Fonction :</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Surnom</translation>
    </message>
    <message>
        <source>The name the contact goes by</source>
        <translation>Le nom sous lequel le contact est connu</translation>
    </message>
    <message>
        <source>Nickname:</source>
        <translation>Surnom :</translation>
    </message>
    <message>
        <source>Anniversary</source>
        <translation>Anniversaire</translation>
    </message>
    <message>
        <source>A date in the short date format; empty for none</source>
        <translation>Une date au format de date court ; vide pour aucune</translation>
    </message>
    <message>
        <source>Anniversary:</source>
        <translation>Anniversaire :</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Set Photo...</source>
        <translation>Choisir la photo...</translation>
    </message>
    <message>
        <source>Take the contact&apos;s photo from a picture file</source>
        <translation>Prendre la photo du contact dans un fichier image</translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation>Retirer la photo</translation>
    </message>
    <message>
        <source>Remove the contact&apos;s photo</source>
        <translation>Retirer la photo du contact</translation>
    </message>
    <message>
        <source>Kept from imported cards</source>
        <translation>Conservé des cartes importées</translation>
    </message>
    <message>
        <source>The other properties of the cards this contact was imported from, as they came; export writes them back</source>
        <translation>Les autres propriétés des cartes dont ce contact a été importé, telles quelles ; l&apos;exportation les réécrit</translation>
    </message>
    <message>
        <source>Other phones</source>
        <translation>Autres téléphones</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>A phone number, as dialled</source>
        <translation>Un numéro de téléphone, tel qu&apos;il se compose</translation>
    </message>
    <message>
        <source>E-mail addresses</source>
        <translation>Adresses e-mail</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>An e-mail address</source>
        <translation>Une adresse e-mail</translation>
    </message>
    <message>
        <source>Web sites</source>
        <translation>Sites web</translation>
    </message>
    <message>
        <source>Web address</source>
        <translation>Adresse web</translation>
    </message>
    <message>
        <source>A web site&apos;s address</source>
        <translation>L&apos;adresse d&apos;un site web</translation>
    </message>
    <message>
        <source>Types</source>
        <translation>Types</translation>
    </message>
    <message>
        <source>The types of the entry: the space bar checks one</source>
        <translation>Les types de l&apos;entrée : la barre d&apos;espace en coche un</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add the value with the types checked as a new entry</source>
        <translation>Ajouter la valeur avec les types cochés comme nouvelle entrée</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Give the chosen entry the value and the types checked</source>
        <translation>Donner à l&apos;entrée choisie la valeur et les types cochés</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove the chosen entry</source>
        <translation>Retirer l&apos;entrée choisie</translation>
    </message>
    <message>
        <source>No photo</source>
        <translation>Pas de photo</translation>
    </message>
    <message>
        <source>A picture of %1 by %2 pixels</source>
        <translation>Une image de %1 sur %2 pixels</translation>
    </message>
    <message>
        <source>A picture Orvandy cannot show</source>
        <translation>Une image qu&apos;Orvandy ne peut pas afficher</translation>
    </message>
    <message>
        <source>Set Photo</source>
        <translation>Choisir la photo</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Images (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Choose an entry to change or remove it; its types are shown beside it, its value below</source>
        <translation>Choisissez une entrée pour la modifier ou la retirer ; ses types sont affichés à côté, sa valeur dessous</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Orvandy</source>
        <translation>À propos d&apos;Orvandy</translation>
    </message>
    <message>
        <source>Version 1.06.00 for Win 3.x</source>
        <translation>Version 1.06.00 pour Win 3.x</translation>
    </message>
    <message>
        <source>Resources:</source>
        <translation>Ressources :</translation>
    </message>
    <message>
        <source>Free GDI:</source>
        <translation>GDI libre :</translation>
    </message>
    <message>
        <source>Free System:</source>
        <translation>Système libre :</translation>
    </message>
    <message>
        <source>Free User:</source>
        <translation>Utilisateur libre :</translation>
    </message>
    <message>
        <source>About box tool bar</source>
        <translation>Barre d&apos;outils de la boîte À propos</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Close About Box</source>
        <translation>Fermer la boîte À propos</translation>
    </message>
    <message>
        <source>Close about box</source>
        <translation>Fermer la boîte À propos</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TfrmExport</name>
    <message>
        <source>vCard 3.0</source>
        <translation>vCard 3.0</translation>
    </message>
    <message>
        <source>vCard 4.0</source>
        <translation>vCard 4.0</translation>
    </message>
    <message>
        <source>CSV, Google Contacts layout</source>
        <translation>CSV, disposition de Google Contacts</translation>
    </message>
    <message>
        <source>CSV, Outlook layout</source>
        <translation>CSV, disposition d&apos;Outlook</translation>
    </message>
    <message>
        <source>Export Contacts</source>
        <translation>Exporter des contacts</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>&amp;All contacts</source>
        <translation>&amp;Tous les contacts</translation>
    </message>
    <message>
        <source>All contacts</source>
        <translation>Tous les contacts</translation>
    </message>
    <message>
        <source>Only the contacts in the &amp;list shown</source>
        <translation>Seulement les contacts de la &amp;liste affichée</translation>
    </message>
    <message>
        <source>Only the contacts in the list shown</source>
        <translation>Seulement les contacts de la liste affichée</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format :</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TfrmFind</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message>
        <source>Name, company, city, e-mail address or phone number</source>
        <translation>Nom, société, ville, adresse e-mail ou numéro de téléphone</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Résultats</translation>
    </message>
</context>
<context>
    <name>TfrmInput</name>
    <message>
        <source>Contact must be entered before saving!</source>
        <translation>Un contact doit être saisi avant l&apos;enregistrement !</translation>
    </message>
    <message>
        <source>New - %1</source>
        <translation>Nouveau - %1</translation>
    </message>
    <message>
        <source>Edit - %1</source>
        <translation>Modifier - %1</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>Contact :</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Prénom :</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Apt:</source>
        <translation>Apt :</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>Ville :</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>État :</translation>
    </message>
    <message>
        <source>Zip:</source>
        <translation>CP :</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Pays :</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Tél. :</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Mail :</translation>
    </message>
    <message>
        <source>Relation:</source>
        <translation>Relation :</translation>
    </message>
    <message>
        <source>Birthday:</source>
        <translation>Naissance :</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Société :</translation>
    </message>
    <message>
        <source>Suite:</source>
        <translation>Bur. :</translation>
    </message>
    <message>
        <source>Ext:</source>
        <translation>P. :</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax :</translation>
    </message>
    <message>
        <source>Web Site:</source>
        <translation>Site web :</translation>
    </message>
    <message>
        <source>Last Date:</source>
        <translation>Dernier :</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>White Pages</source>
        <translation>Pages blanches</translation>
    </message>
    <message>
        <source>Yellow Pages</source>
        <translation>Pages jaunes</translation>
    </message>
    <message>
        <source>&amp;Personal</source>
        <translation>&amp;Personnel</translation>
    </message>
    <message>
        <source>&amp;Business</source>
        <translation>Pro&amp;fessionnel</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notes</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Personnel</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Professionnel</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>&amp;Catégories</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancel changes and return to Orvandy</source>
        <translation>Annuler les modifications et revenir à Orvandy</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save changes and return to Orvandy</source>
        <translation>Enregistrer les modifications et revenir à Orvandy</translation>
    </message>
    <message>
        <source>&amp;Print Contact Info...</source>
        <translation>&amp;Imprimer la fiche du contact...</translation>
    </message>
    <message>
        <source>Print contact info...</source>
        <translation>Imprimer la fiche du contact...</translation>
    </message>
    <message>
        <source>&amp;Date &amp;&amp; Time</source>
        <translation>&amp;Date &amp;&amp; heure</translation>
    </message>
    <message>
        <source>Date - time stamp contact notes</source>
        <translation>Horodater les notes du contact</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>&amp;Aperçu avant impression...</translation>
    </message>
    <message>
        <source>Preview the contact information sheet...</source>
        <translation>Aperçu de la fiche du contact...</translation>
    </message>
    <message>
        <source>Send &amp;E-mail (Personal)</source>
        <translation>Envoyer un &amp;e-mail (personnel)</translation>
    </message>
    <message>
        <source>Write to the personal e-mail address</source>
        <translation>Écrire à l&apos;adresse e-mail personnelle</translation>
    </message>
    <message>
        <source>Send E-&amp;mail (Business)</source>
        <translation>Envoyer un e-&amp;mail (professionnel)</translation>
    </message>
    <message>
        <source>Write to the business e-mail address</source>
        <translation>Écrire à l&apos;adresse e-mail professionnelle</translation>
    </message>
    <message>
        <source>Open &amp;Web Site</source>
        <translation>Ouvrir le site &amp;web</translation>
    </message>
    <message>
        <source>Open the web site in the browser</source>
        <translation>Ouvrir le site web dans le navigateur</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Input Menu</source>
        <translation>Menu de saisie</translation>
    </message>
    <message>
        <source>Exit/Save Changes</source>
        <translation>Quitter/Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Exit/Cancel Changes</source>
        <translation>Quitter/Annuler les modifications</translation>
    </message>
    <message>
        <source>Date - Time Stamp</source>
        <translation>Horodatage</translation>
    </message>
    <message>
        <source>Print Contact Info</source>
        <translation>Imprimer la fiche du contact</translation>
    </message>
    <message>
        <source>Contact pages</source>
        <translation>Pages du contact</translation>
    </message>
    <message>
        <source>Page tabs</source>
        <translation>Onglets des pages</translation>
    </message>
    <message>
        <source>Right click to change category...</source>
        <translation>Clic droit pour changer la catégorie...</translation>
    </message>
    <message>
        <source>Enter a new category!</source>
        <translation>Saisissez une nouvelle catégorie !</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB, too large for a photo</source>
        <translation>%1 dépasse %2 Mo, trop grand pour une photo</translation>
    </message>
    <message>
        <source>%1 is no picture Orvandy can show</source>
        <translation>%1 n&apos;est pas une image qu&apos;Orvandy peut afficher</translation>
    </message>
    <message>
        <source>&amp;More</source>
        <translation>P&amp;lus</translation>
    </message>
    <message>
        <source>Mobile, other phones, e-mail addresses, web sites and photo</source>
        <translation>Portable, autres téléphones, adresses e-mail, sites web et photo</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>vCard files (*.vcf *.vcard)</source>
        <translation>Fichiers vCard (*.vcf *.vcard)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... et %1 de plus</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Importer des contacts</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Importing contacts...</source>
        <translation>Importation des contacts...</translation>
    </message>
    <message>
        <source>The import was stopped: no contact was added.</source>
        <translation>L&apos;importation a été interrompue : aucun contact n&apos;a été ajouté.</translation>
    </message>
    <message>
        <source>Export Contacts</source>
        <translation>Exporter des contacts</translation>
    </message>
    <message>
        <source>Exporting contacts...</source>
        <translation>Exportation des contacts...</translation>
    </message>
    <message>
        <source>The export was stopped: no file was written.</source>
        <translation>L&apos;exportation a été interrompue : aucun fichier n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Turn button hints off</source>
        <translation>Désactiver les info-bulles des boutons</translation>
    </message>
    <message>
        <source>Turn button hints on</source>
        <translation>Activer les info-bulles des boutons</translation>
    </message>
    <message>
        <source>&amp;Backup...</source>
        <translation>&amp;Sauvegarder...</translation>
    </message>
    <message>
        <source>Backup Orvandy database...</source>
        <translation>Sauvegarder la base Orvandy...</translation>
    </message>
    <message>
        <source>&amp;Restore...</source>
        <translation>&amp;Restaurer...</translation>
    </message>
    <message>
        <source>Restore Orvandy database...</source>
        <translation>Restaurer la base Orvandy...</translation>
    </message>
    <message>
        <source>&amp;Import Contacts...</source>
        <translation>&amp;Importer des contacts...</translation>
    </message>
    <message>
        <source>Import contacts from a vCard or CSV file...</source>
        <translation>Importer des contacts d&apos;un fichier vCard ou CSV...</translation>
    </message>
    <message>
        <source>Ex&amp;port Contacts...</source>
        <translation>Ex&amp;porter des contacts...</translation>
    </message>
    <message>
        <source>Export contacts to a vCard or CSV file...</source>
        <translation>Exporter des contacts vers un fichier vCard ou CSV...</translation>
    </message>
    <message>
        <source>Customize Tool Bar...</source>
        <translation>Personnaliser la barre d&apos;outils...</translation>
    </message>
    <message>
        <source>Customize tool bar...</source>
        <translation>Personnaliser la barre d&apos;outils...</translation>
    </message>
    <message>
        <source>E&amp;xit...</source>
        <translation>&amp;Quitter...</translation>
    </message>
    <message>
        <source>Exit Orvandy</source>
        <translation>Quitter Orvandy</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Nouveau...</translation>
    </message>
    <message>
        <source>Add new contact...</source>
        <translation>Ajouter un nouveau contact...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>Edit highlighted contact...</source>
        <translation>Modifier le contact sélectionné...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Delete highlighted contact</source>
        <translation>Supprimer le contact sélectionné</translation>
    </message>
    <message>
        <source>&amp;Notes...</source>
        <translation>&amp;Notes...</translation>
    </message>
    <message>
        <source>Display highlighted contact notes...</source>
        <translation>Afficher les notes du contact sélectionné...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>Print contact information...</source>
        <translation>Imprimer les informations des contacts...</translation>
    </message>
    <message>
        <source>Yellow Pages</source>
        <translation>Pages jaunes</translation>
    </message>
    <message>
        <source>Move To Yellow</source>
        <translation>Passer en jaunes</translation>
    </message>
    <message>
        <source>Move Contact to Yellow</source>
        <translation>Passer le contact en pages jaunes</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <source>Find a contact by name, company, city, e-mail address or phone...</source>
        <translation>Rechercher un contact par nom, société, ville, adresse e-mail ou téléphone...</translation>
    </message>
    <message>
        <source>&amp;Undo Delete</source>
        <translation>&amp;Annuler la suppression</translation>
    </message>
    <message>
        <source>Bring back the contact deleted last</source>
        <translation>Rétablir le dernier contact supprimé</translation>
    </message>
    <message>
        <source>&amp;All Categories</source>
        <translation>&amp;Toutes les catégories</translation>
    </message>
    <message>
        <source>Display all categories</source>
        <translation>Afficher toutes les catégories</translation>
    </message>
    <message>
        <source>Display user defined category %1</source>
        <translation>Afficher la catégorie personnalisée %1</translation>
    </message>
    <message>
        <source>&amp;Home Phone...</source>
        <translation>Téléphone &amp;personnel...</translation>
    </message>
    <message>
        <source>Dial home phone number...</source>
        <translation>Composer le numéro personnel...</translation>
    </message>
    <message>
        <source>&amp;Business Phone...</source>
        <translation>Téléphone pro&amp;fessionnel...</translation>
    </message>
    <message>
        <source>Dial business phone number...</source>
        <translation>Composer le numéro professionnel...</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <translation>Info-bulles des boutons</translation>
    </message>
    <message>
        <source>Local Long Distance</source>
        <translation>Interurbain local</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Préférences...</translation>
    </message>
    <message>
        <source>Set Orvandy preferences...</source>
        <translation>Régler les préférences d&apos;Orvandy...</translation>
    </message>
    <message>
        <source>&amp;Help Contents...</source>
        <translation>&amp;Sommaire de l&apos;aide...</translation>
    </message>
    <message>
        <source>Help contents...</source>
        <translation>Sommaire de l&apos;aide...</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Rechercher de l&apos;aide sur...</translation>
    </message>
    <message>
        <source>Search for help on...</source>
        <translation>Rechercher de l&apos;aide sur...</translation>
    </message>
    <message>
        <source>&amp;How to Use Help...</source>
        <translation>&amp;Utilisation de l&apos;aide...</translation>
    </message>
    <message>
        <source>How to use help...</source>
        <translation>Utilisation de l&apos;aide...</translation>
    </message>
    <message>
        <source>About Orvandy...</source>
        <translation>À propos d&apos;Orvandy...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>File Menu</source>
        <translation>Menu Fichier</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Contacts Menu</source>
        <translation>Menu Contacts</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Categories Menu</source>
        <translation>Menu Catégories</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Numéroter</translation>
    </message>
    <message>
        <source>Dial Menu</source>
        <translation>Menu Numéroter</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menu Options</translation>
    </message>
    <message>
        <source>Tool Bar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Tool Bar Menu</source>
        <translation>Menu Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Help Menu</source>
        <translation>Menu Aide</translation>
    </message>
    <message>
        <source>Backup Orvandy...</source>
        <translation>Sauvegarder Orvandy...</translation>
    </message>
    <message>
        <source>Restore Orvandy...</source>
        <translation>Restaurer Orvandy...</translation>
    </message>
    <message>
        <source>Customize Tool Bar</source>
        <translation>Personnaliser la barre d&apos;outils</translation>
    </message>
    <message>
        <source>Enter New Contact</source>
        <translation>Saisir un nouveau contact</translation>
    </message>
    <message>
        <source>Enter new contact...</source>
        <translation>Saisir un nouveau contact...</translation>
    </message>
    <message>
        <source>Edit Highlighted Contact</source>
        <translation>Modifier le contact sélectionné</translation>
    </message>
    <message>
        <source>Delete Highlighted Contact</source>
        <translation>Supprimer le contact sélectionné</translation>
    </message>
    <message>
        <source>Display Contact Notes</source>
        <translation>Afficher les notes du contact</translation>
    </message>
    <message>
        <source>Print Contact Info</source>
        <translation>Imprimer la fiche du contact</translation>
    </message>
    <message>
        <source>To Yellow Pages</source>
        <translation>Vers les pages jaunes</translation>
    </message>
    <message>
        <source>To Yellow Pages|</source>
        <translation>Vers les pages jaunes|</translation>
    </message>
    <message>
        <source>Move Contact to Yellow|</source>
        <translation>Passer le contact en pages jaunes|</translation>
    </message>
    <message>
        <source>Dial Business Phone</source>
        <translation>Composer le téléphone professionnel</translation>
    </message>
    <message>
        <source>Dial Home Phone</source>
        <translation>Composer le téléphone personnel</translation>
    </message>
    <message>
        <source>Set Preferences</source>
        <translation>Régler les préférences</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Sommaire de l&apos;aide</translation>
    </message>
    <message>
        <source>Search For Help On</source>
        <translation>Rechercher de l&apos;aide sur</translation>
    </message>
    <message>
        <source>How to Use Help</source>
        <translation>Utilisation de l&apos;aide</translation>
    </message>
    <message>
        <source>About Orvandy</source>
        <translation>À propos d&apos;Orvandy</translation>
    </message>
    <message>
        <source>Enter: edit the highlighted contact; Delete: delete it</source>
        <translation>Entrée : modifier le contact sélectionné ; Suppr : le supprimer</translation>
    </message>
    <message>
        <source>Phone numbers</source>
        <translation>Numéros de téléphone</translation>
    </message>
    <message>
        <source>Home:</source>
        <translation>Perso :</translation>
    </message>
    <message>
        <source>Business:</source>
        <translation>Pro :</translation>
    </message>
    <message>
        <source>Ext:</source>
        <translation>Poste :</translation>
    </message>
    <message>
        <source>Home phone</source>
        <translation>Téléphone personnel</translation>
    </message>
    <message>
        <source>Business phone</source>
        <translation>Téléphone professionnel</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Poste</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Contacts:</source>
        <translation>Contacts :</translation>
    </message>
    <message>
        <source>Number of contacts</source>
        <translation>Nombre de contacts</translation>
    </message>
    <message>
        <source>Do you wish to delete this contact?</source>
        <translation>Voulez-vous supprimer ce contact ?</translation>
    </message>
    <message>
        <source>Move to White</source>
        <translation>Passer en blanches</translation>
    </message>
    <message>
        <source>Move contact to white pages</source>
        <translation>Passer le contact en pages blanches</translation>
    </message>
    <message>
        <source>White Pages</source>
        <translation>Pages blanches</translation>
    </message>
    <message>
        <source>Go to white pages</source>
        <translation>Aller aux pages blanches</translation>
    </message>
    <message>
        <source>Move to Yellow</source>
        <translation>Passer en jaunes</translation>
    </message>
    <message>
        <source>Move contact to yellow pages</source>
        <translation>Passer le contact en pages jaunes</translation>
    </message>
    <message>
        <source>Go to yellow pages</source>
        <translation>Aller aux pages jaunes</translation>
    </message>
    <message>
        <source>Dial &amp;Mobile Phone...</source>
        <translation>Composer le &amp;mobile...</translation>
    </message>
    <message>
        <source>Dial mobile phone number...</source>
        <translation>Composer le numéro mobile...</translation>
    </message>
    <message>
        <source>&amp;Sync Now</source>
        <translation>S&amp;ynchroniser maintenant</translation>
    </message>
    <message>
        <source>Sync the contacts with the account&apos;s CardDAV server now</source>
        <translation>Synchroniser maintenant les contacts avec le serveur CardDAV du compte</translation>
    </message>
    <message>
        <source>Orvandy closes as soon as the sync has finished...</source>
        <translation>Orvandy se fermera dès la fin de la synchronisation...</translation>
    </message>
    <message>
        <source>Sync Now: no account is set (Options, Preferences..., Sync)</source>
        <translation>Synchroniser maintenant : aucun compte n&apos;est défini (Options, Préférences..., Synchro)</translation>
    </message>
    <message>
        <source>Orvandy has no sync account yet: set its server, user name and password in Options, Preferences..., Sync.</source>
        <translation>Orvandy n&apos;a pas encore de compte de synchronisation : indiquez son serveur, son nom d&apos;utilisateur et son mot de passe dans Options, Préférences..., Synchro.</translation>
    </message>
    <message>
        <source>Syncing contacts...</source>
        <translation>Synchronisation des contacts...</translation>
    </message>
    <message>
        <source>Orvandy cannot sync without its contact store, which could not be opened as Orvandy started.</source>
        <translation>Orvandy ne peut pas synchroniser sans sa base de contacts, qui n&apos;a pas pu être ouverte au démarrage d&apos;Orvandy.</translation>
    </message>
    <message>
        <source>Syncing contacts: %1 of %2</source>
        <translation>Synchronisation des contacts : %1 sur %2</translation>
    </message>
    <message>
        <source>Synced with %1: %2 sent, %3 received, %4 merged, %5 deleted, %6 failed</source>
        <translation>Synchronisé avec %1 : %2 envoyés, %3 reçus, %4 fusionnés, %5 supprimés, %6 en échec</translation>
    </message>
    <message>
        <source>Trust this certificate from now on, and sync again? Only a certificate of exactly this fingerprint will be accepted.</source>
        <translation>Faire confiance à ce certificat désormais et synchroniser à nouveau ? Seul un certificat ayant exactement cette empreinte sera accepté.</translation>
    </message>
    <message>
        <source>Cannot write the trusted certificate to the settings file %1.</source>
        <translation>Impossible d&apos;écrire le certificat approuvé dans le fichier de paramètres %1.</translation>
    </message>
    <message>
        <source>Orvandy: sync with %1</source>
        <translation>Orvandy : synchronisation avec %1</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Preference pages</source>
        <translation>Pages des préférences</translation>
    </message>
    <message>
        <source>Close/Save Preferences</source>
        <translation>Enregistrer et fermer les préférences</translation>
    </message>
    <message>
        <source>Save and close preferences</source>
        <translation>Enregistrer et fermer les préférences</translation>
    </message>
    <message>
        <source>Comm Port</source>
        <translation>Port série</translation>
    </message>
    <message>
        <source>Dial Outside Line</source>
        <translation>Prise de ligne</translation>
    </message>
    <message>
        <source>Outside line prefix</source>
        <translation>Préfixe de prise de ligne</translation>
    </message>
    <message>
        <source>Long Distance Prefix</source>
        <translation>Préfixe interurbain</translation>
    </message>
    <message>
        <source>Long distance prefix</source>
        <translation>Préfixe interurbain</translation>
    </message>
    <message>
        <source>Local Area Code</source>
        <translation>Indicatif local</translation>
    </message>
    <message>
        <source>Local area code</source>
        <translation>Indicatif local</translation>
    </message>
    <message>
        <source>Modem Dial Prefix</source>
        <translation>Préfixe du modem</translation>
    </message>
    <message>
        <source>Modem dial prefix</source>
        <translation>Préfixe du modem</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Dial through the desktop&apos;s phone app
instead of the modem</source>
        <translation>Composer par l&apos;application de téléphone
du bureau au lieu du modem</translation>
    </message>
    <message>
        <source>Dial through the desktop&apos;s phone app instead of the modem</source>
        <translation>Composer par l&apos;application de téléphone du bureau au lieu du modem</translation>
    </message>
    <message>
        <source>The dial commands then hand the number, in international form, to the program your desktop has for telephone links (tel:): a softphone, or the app of a phone paired with this computer.</source>
        <translation>Les commandes de numérotation passent alors le numéro, sous forme internationale, au programme de votre bureau pour les liens téléphoniques (tel:) : un softphone, ou l&apos;application d&apos;un téléphone associé à cet ordinateur.</translation>
    </message>
    <message>
        <source>COM 1</source>
        <translation>COM 1</translation>
    </message>
    <message>
        <source>COM 2</source>
        <translation>COM 2</translation>
    </message>
    <message>
        <source>COM 3</source>
        <translation>COM 3</translation>
    </message>
    <message>
        <source>COM 4</source>
        <translation>COM 4</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Canada</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>Danemark</translation>
    </message>
    <message>
        <source>France</source>
        <translation>France</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Allemagne</translation>
    </message>
    <message>
        <source>Italy</source>
        <translation>Italie</translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation>Pays-Bas</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>Norvège</translation>
    </message>
    <message>
        <source>Spain</source>
        <translation>Espagne</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Suède</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Royaume-Uni</translation>
    </message>
    <message>
        <source>United States</source>
        <translation>États-Unis</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Phone App</source>
        <translation>Appli téléphone</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchro</translation>
    </message>
</context>
<context>
    <name>TfrmPrint</name>
    <message>
        <source>Print Contact Information</source>
        <translation>Imprimer les informations des contacts</translation>
    </message>
    <message>
        <source>Print Menu</source>
        <translation>Menu Impression</translation>
    </message>
    <message>
        <source>Close Print Screen</source>
        <translation>Fermer l&apos;écran d&apos;impression</translation>
    </message>
    <message>
        <source>Close print screen</source>
        <translation>Fermer l&apos;écran d&apos;impression</translation>
    </message>
    <message>
        <source>Print Contact Info</source>
        <translation>Imprimer la fiche du contact</translation>
    </message>
    <message>
        <source>Print contact info...</source>
        <translation>Imprimer la fiche du contact...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Preview the phone list...</source>
        <translation>Aperçu de la liste téléphonique...</translation>
    </message>
    <message>
        <source>Choices</source>
        <translation>Choix</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation>Toutes les catégories</translation>
    </message>
    <message>
        <source>White Pages</source>
        <translation>Pages blanches</translation>
    </message>
    <message>
        <source>Yellow Pages</source>
        <translation>Pages jaunes</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Phone List</source>
        <translation>Liste téléphonique</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Contacts to print</source>
        <translation>Contacts à imprimer</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1 : %2 sur %3</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>--format goes with --export</source>
        <translation>--format va avec --export</translation>
    </message>
    <message>
        <source>unknown format %1</source>
        <translation>format inconnu %1</translation>
    </message>
    <message>
        <source>no file named</source>
        <translation>aucun fichier nommé</translation>
    </message>
    <message>
        <source>Exporting contacts</source>
        <translation>Exportation des contacts</translation>
    </message>
    <message>
        <source>Orvandy: export</source>
        <translation>Orvandy : exportation</translation>
    </message>
    <message>
        <source>Importing contacts</source>
        <translation>Importation des contacts</translation>
    </message>
    <message>
        <source>Orvandy: import of %1</source>
        <translation>Orvandy : importation de %1</translation>
    </message>
    <message>
        <source>the contacts were added, but not flushed to disk: %1</source>
        <translation>les contacts ont été ajoutés, mais pas écrits sur le disque : %1</translation>
    </message>
    <message>
        <source>%1 holds no contacts</source>
        <translation>%1 ne contient aucun contact</translation>
    </message>
    <message>
        <source>no card of %1 could be read</source>
        <translation>aucune carte de %1 n&apos;a pu être lue</translation>
    </message>
    <message>
        <source>cannot create the program directory %1: %2</source>
        <translation>impossible de créer le dossier du programme %1 : %2</translation>
    </message>
    <message>
        <source>Orvandy is already running on the program directory %1. Only one copy at a time can work on the same contacts: use the window that is open, or close it first.</source>
        <translation>Orvandy est déjà lancé sur le dossier du programme %1. Une seule copie à la fois peut travailler sur les mêmes contacts : utilisez la fenêtre ouverte, ou fermez-la d&apos;abord.</translation>
    </message>
    <message>
        <source>Orvandy cannot make sure that it is the only copy working on the program directory %1, so it does not start: %2. Remove that lock file, or find out why it cannot be locked, and start Orvandy again.</source>
        <translation>Orvandy ne peut pas s&apos;assurer d&apos;être la seule copie à travailler sur le dossier du programme %1 ; il ne démarre donc pas : %2. Supprimez ce fichier de verrou, ou cherchez pourquoi il ne peut pas être verrouillé, puis relancez Orvandy.</translation>
    </message>
    <message>
        <source>%1 needs a folder</source>
        <translation>%1 demande un dossier</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>Cannot create the program directory %1: %2.</source>
        <translation>Impossible de créer le dossier du programme %1 : %2.</translation>
    </message>
    <message>
        <source>the program directory cannot be written, so it is not locked: %1</source>
        <translation>le dossier du programme n&apos;est pas accessible en écriture, il n&apos;est donc pas verrouillé : %1</translation>
    </message>
    <message>
        <source>usage: orvandy [--program-dir DIR | DIR] [--ini-dir DIR]
       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --import FILE
       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --export FILE
               [--format vcard3|vcard4|csv-google|csv-outlook]
       orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --sync
       orvandy --help | --version
</source>
        <translation>usage : orvandy [--program-dir DIR | DIR] [--ini-dir DIR]
        orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --import FILE
        orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --export FILE
                [--format vcard3|vcard4|csv-google|csv-outlook]
        orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --sync
        orvandy --help | --version
</translation>
    </message>
    <message>
        <source>
Orvandy keeps your contacts as the white pages (personal) and the yellow pages
(business). Without --import, --export or --sync it opens its main window.

Options:
  --program-dir DIR, DIR  keep the contacts (Orvandy3.dat, its backup Orvandy3.bak and
                          the notes files) in DIR, created when missing; default
                          $ORVANDY_PROGRAM_DIR, else $XDG_DATA_HOME/orvandy
                          (~/.local/share/orvandy)
  --ini-dir DIR           keep the settings file Orvandy.ini in DIR; default
                          $ORVANDY_INI_DIR, else $XDG_CONFIG_HOME (~/.config)
  --import FILE           add the contacts of a vCard (2.1, 3.0, 4.0) or CSV file,
                          without a window, and print the summary
  --export FILE           write every contact to FILE, without a window
  --format FORMAT         the export&apos;s format: vcard3 (vCard 3.0), vcard4 (vCard 4.0),
                          csv-google (Google Contacts&apos; CSV) or csv-outlook (Outlook&apos;s
                          CSV); default csv-google for a FILE named *.csv, else vcard3
  --sync                  sync the contacts with the CardDAV address book of the
                          account in the settings file&apos;s section [Sync], without a
                          window, and print the summary; the password comes from the
                          desktop&apos;s secret store, or from the file named by
                          $ORVANDY_SYNC_PASSWORD_FILE, which only its owner may read
  -h, --help              print this help and end
  --version               print the version and end

An option&apos;s value may also follow an equals sign (--import=FILE). With a window,
Qt&apos;s standard options (such as -platform or -style) are understood as well.

Exit status: 0 done (or the main window closed); 1 the command failed (a file
could not be read or written, held no contacts or no card that could be read,
the sync could not reach the server or left a card undone, the program
directory could not be created, or another copy of Orvandy holds it); 2 the
command line was not understood.
</source>
        <translation>
Orvandy garde vos contacts en pages blanches (personnels) et en pages jaunes
(professionnels). Sans --import, --export ni --sync, il ouvre sa fenêtre principale.

Options :
  --program-dir DIR, DIR  garder les contacts (Orvandy3.dat, sa sauvegarde
                          Orvandy3.bak et les fichiers de notes) dans DIR, créé
                          s&apos;il manque ; par défaut $ORVANDY_PROGRAM_DIR, sinon
                          $XDG_DATA_HOME/orvandy (~/.local/share/orvandy)
  --ini-dir DIR           garder le fichier de paramètres Orvandy.ini dans DIR ;
                          par défaut $ORVANDY_INI_DIR, sinon $XDG_CONFIG_HOME (~/.config)
  --import FILE           ajouter les contacts d&apos;un fichier vCard (2.1, 3.0, 4.0)
                          ou CSV, sans fenêtre, et afficher le bilan
  --export FILE           écrire tous les contacts dans FILE, sans fenêtre
  --format FORMAT         format de l&apos;exportation : vcard3 (vCard 3.0), vcard4
                          (vCard 4.0), csv-google (Google Contacts) ou csv-outlook
                          (Outlook) ; par défaut csv-google pour un FILE *.csv, sinon vcard3
  --sync                  synchroniser les contacts avec le carnet d&apos;adresses CardDAV
                          du compte de la section [Sync] des paramètres, sans fenêtre,
                          et afficher le bilan ; le mot de passe vient du trousseau du
                          bureau, ou du fichier $ORVANDY_SYNC_PASSWORD_FILE, que seul
                          son propriétaire peut lire
  -h, --help              afficher cette aide et terminer
  --version               afficher la version et terminer

La valeur d&apos;une option peut aussi suivre un signe égal (--import=FILE). Avec une
fenêtre, les options standard de Qt (comme -platform ou -style) sont comprises aussi.

Code de sortie : 0 fait (ou fenêtre principale fermée) ; 1 la commande a échoué (un
fichier n&apos;a pas pu être lu ou écrit, ne contenait aucun contact ni aucune carte
lisible, la synchronisation n&apos;a pas atteint le serveur ou a laissé une carte en
suspens, le dossier du programme n&apos;a pas pu être créé, ou une autre copie d&apos;Orvandy
le tient) ; 2 la ligne de commande n&apos;a pas été comprise.
</translation>
    </message>
    <message>
        <source>only one --import, --export or --sync at a time</source>
        <translation>un seul --import, --export ou --sync à la fois</translation>
    </message>
    <message>
        <source>no sync account: Server is not set in section [Sync] of %1</source>
        <translation>aucun compte de synchronisation : Server n&apos;est pas défini dans la section [Sync] de %1</translation>
    </message>
    <message>
        <source>Syncing contacts</source>
        <translation>Synchronisation des contacts</translation>
    </message>
    <message>
        <source>Orvandy: sync with %1</source>
        <translation>Orvandy : synchronisation avec %1</translation>
    </message>
</context>
<context>
    <name>chrome</name>
    <message>
        <source>Menu bar</source>
        <translation>Barre de menus</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>I&amp;Explorer Style</source>
        <translation>Style I&amp;Explorer</translation>
    </message>
    <message>
        <source>Display tool bar with flat buttons</source>
        <translation>Afficher la barre d&apos;outils avec des boutons plats</translation>
    </message>
    <message>
        <source>&amp;Standard Style</source>
        <translation>Style &amp;standard</translation>
    </message>
    <message>
        <source>Display tool bar with raised buttons</source>
        <translation>Afficher la barre d&apos;outils avec des boutons en relief</translation>
    </message>
</context>
<context>
    <name>controls</name>
    <message>
        <source>%1 is an invalid tab stop</source>
        <translation>%1 n&apos;est pas une tabulation valide</translation>
    </message>
</context>
<context>
    <name>dial</name>
    <message>
        <source>Turn local long distance off</source>
        <translation>Désactiver l&apos;interurbain local</translation>
    </message>
    <message>
        <source>Turn local long distance on</source>
        <translation>Activer l&apos;interurbain local</translation>
    </message>
    <message>
        <source>Bad Comm Port ID</source>
        <translation>Identifiant de port série incorrect</translation>
    </message>
    <message>
        <source>Comm Port in use by another program</source>
        <translation>Port série utilisé par un autre programme</translation>
    </message>
    <message>
        <source>Comm Port Hardware Problem</source>
        <translation>Problème matériel sur le port série</translation>
    </message>
    <message>
        <source>Unexpected error Opening Comm Port</source>
        <translation>Erreur inattendue à l&apos;ouverture du port série</translation>
    </message>
    <message>
        <source>Do you wish to dial a 1 before this number?</source>
        <translation>Voulez-vous composer un 1 avant ce numéro ?</translation>
    </message>
    <message>
        <source>home</source>
        <translation>personnel</translation>
    </message>
    <message>
        <source>business</source>
        <translation>professionnel</translation>
    </message>
    <message>
        <source>%1 cannot be dialled: only digits may stand where its area code, exchange and number go, and the modem would take anything else as a command. Correct the %2 phone number in the contact&apos;s editor.</source>
        <translation>Impossible de composer %1 : seuls des chiffres peuvent figurer à la place de l&apos;indicatif, du central et du numéro, et le modem prendrait tout le reste pour une commande. Corrigez le numéro de téléphone %2 dans l&apos;éditeur du contact.</translation>
    </message>
    <message>
        <source>The modem command for %1 would be longer than the %2 characters a modem takes, and a number cut short dials someone else. Shorten the Modem Dial Prefix in Preferences.</source>
        <translation>La commande de modem pour %1 dépasserait les %2 caractères qu&apos;accepte un modem, et un numéro tronqué appelle quelqu&apos;un d&apos;autre. Raccourcissez le préfixe de numérotation du modem dans les Préférences.</translation>
    </message>
    <message>
        <source>Dial %1 on port %2 now?</source>
        <translation>Composer %1 maintenant sur le port %2 ?</translation>
    </message>
    <message>
        <source>Don&apos;t forget to ask for extension %1.</source>
        <translation>N&apos;oubliez pas de demander le poste %1.</translation>
    </message>
    <message>
        <source>Pick up your telephone.</source>
        <translation>Décrochez votre téléphone.</translation>
    </message>
    <message>
        <source>This contact has no %1 phone number to call. Enter it in the contact&apos;s editor.</source>
        <translation>Ce contact n&apos;a pas de numéro de téléphone %1 à appeler. Saisissez-le dans l&apos;éditeur du contact.</translation>
    </message>
    <message>
        <source>The phone app needs to know which country %1 is in. Choose the contact&apos;s %2 country in the editor, or write the number with + and its country code.</source>
        <translation>L&apos;application de téléphone doit savoir dans quel pays se trouve %1. Choisissez le pays du numéro %2 du contact dans l&apos;éditeur, ou écrivez le numéro avec + et son indicatif de pays.</translation>
    </message>
    <message>
        <source>%1 is not a valid telephone number in %2. Correct the %3 phone number in the contact&apos;s editor.</source>
        <translation>%1 n&apos;est pas un numéro de téléphone valide en %2. Corrigez le numéro de téléphone %3 dans l&apos;éditeur du contact.</translation>
    </message>
    <message>
        <source>The number</source>
        <translation>Le numéro</translation>
    </message>
    <message>
        <source>any country</source>
        <translation>aucun pays</translation>
    </message>
    <message>
        <source>No program on this desktop takes phone links (tel:). Set up a phone app or softphone for them, or turn off &quot;Dial through the desktop&apos;s phone app instead of the modem&quot; in Preferences to dial through the modem.</source>
        <translation>Aucun programme de ce bureau ne prend les liens téléphoniques (tel:). Installez une application de téléphone ou un softphone pour eux, ou désactivez « Dial through the desktop&apos;s phone app instead of the modem » dans les Préférences pour composer par le modem.</translation>
    </message>
    <message>
        <source>Call %1 with the phone app?</source>
        <translation>Appeler %1 avec l&apos;application de téléphone ?</translation>
    </message>
    <message>
        <source>The desktop did not take the link %1 for the phone app. Check the phone app&apos;s set-up.</source>
        <translation>Le bureau n&apos;a pas pris le lien %1 pour l&apos;application de téléphone. Vérifiez la configuration de l&apos;application de téléphone.</translation>
    </message>
    <message>
        <source>mobile</source>
        <translation>mobile</translation>
    </message>
</context>
<context>
    <name>dialogs</name>
    <message>
        <source>the program cannot take termination signals</source>
        <translation>le programme ne peut pas recevoir les signaux de fin</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>find</name>
    <message>
        <source>Type a name, company, city, e-mail address or phone number</source>
        <translation>Tapez un nom, une société, une ville, une adresse e-mail ou un numéro de téléphone</translation>
    </message>
    <message>
        <source>No contact found</source>
        <translation>Aucun contact trouvé</translation>
    </message>
    <message>
        <source>%1 contact found</source>
        <translation>%1 contact trouvé</translation>
    </message>
    <message>
        <source>%1 contacts found</source>
        <translation>%1 contacts trouvés</translation>
    </message>
    <message>
        <source>White and Yellow Pages</source>
        <translation>Pages blanches et jaunes</translation>
    </message>
    <message>
        <source>White Pages</source>
        <translation>Pages blanches</translation>
    </message>
    <message>
        <source>Yellow Pages</source>
        <translation>Pages jaunes</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>a topic needs a name of letters, digits, &quot;-&quot; and &quot;_&quot;</source>
        <translation>une rubrique doit avoir un nom fait de lettres, de chiffres, de « - » et de « _ »</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a context number</source>
        <translation>« %1 » n&apos;est pas un numéro de contexte</translation>
    </message>
    <message>
        <source>the file is not UTF-8 text</source>
        <translation>le fichier n&apos;est pas du texte UTF-8</translation>
    </message>
    <message>
        <source>topic &quot;%1&quot; has no @title line</source>
        <translation>la rubrique « %1 » n&apos;a pas de ligne @title</translation>
    </message>
    <message>
        <source>a second topic named &quot;%1&quot;</source>
        <translation>une deuxième rubrique nommée « %1 »</translation>
    </message>
    <message>
        <source>a second topic with the context number %1</source>
        <translation>une deuxième rubrique avec le numéro de contexte %1</translation>
    </message>
    <message>
        <source>only comments and one @window line may stand before the first topic</source>
        <translation>seuls des commentaires et une ligne @window peuvent précéder la première rubrique</translation>
    </message>
    <message>
        <source>a topic has one @title line with its heading</source>
        <translation>une rubrique a une seule ligne @title avec son titre</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a header line here (write @@ for a body line beginning with @)</source>
        <translation>« %1 » n&apos;est pas une ligne d&apos;en-tête ici (écrivez @@ pour une ligne de texte qui commence par @)</translation>
    </message>
    <message>
        <source>the file holds no topic</source>
        <translation>le fichier ne contient aucune rubrique</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>the name is not that of a file</source>
        <translation>ce nom n&apos;est pas celui d&apos;un fichier</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>Re&amp;tour</translation>
    </message>
    <message>
        <source>Help topic</source>
        <translation>Rubrique d&apos;aide</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; has no topic &quot;%2&quot;.</source>
        <translation>Le fichier d&apos;aide « %1 » n&apos;a pas de rubrique « %2 ».</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Type a &amp;word, or select one from the list:</source>
        <translation>Tapez un &amp;mot, ou choisissez-en un dans la liste :</translation>
    </message>
    <message>
        <source>Type a word</source>
        <translation>Tapez un mot</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Mots clés</translation>
    </message>
    <message>
        <source>&amp;Topics found:</source>
        <translation>Rubriques &amp;trouvées :</translation>
    </message>
    <message>
        <source>Topics found</source>
        <translation>Rubriques trouvées</translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation>&amp;Atteindre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>How to Use Help</source>
        <translation>Utilisation de l&apos;aide</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; is damaged and cannot be shown (%2).</source>
        <translation>Le fichier d&apos;aide « %1 » est endommagé et ne peut pas être affiché (%2).</translation>
    </message>
    <message>
        <source>Cannot open the help file &quot;%1&quot;: %2.</source>
        <translation>Impossible d&apos;ouvrir le fichier d&apos;aide « %1 » : %2.</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; has no topic with the context number %2.</source>
        <translation>Le fichier d&apos;aide « %1 » n&apos;a pas de rubrique avec le numéro de contexte %2.</translation>
    </message>
</context>
<context>
    <name>interchange</name>
    <message>
        <source>the row has %1 fields where the header has %2</source>
        <translation>la ligne a %1 champs là où l&apos;en-tête en a %2</translation>
    </message>
    <message>
        <source>line %1 has a quote out of place</source>
        <translation>la ligne %1 a un guillemet mal placé</translation>
    </message>
    <message>
        <source>the row&apos;s quoted field never ends</source>
        <translation>le champ entre guillemets de la ligne ne se termine jamais</translation>
    </message>
    <message>
        <source>%1 is neither a vCard file nor a CSV file with a header row of contact columns</source>
        <translation>%1 n&apos;est ni un fichier vCard ni un fichier CSV avec une ligne d&apos;en-tête de colonnes de contacts</translation>
    </message>
    <message>
        <source>%1; nothing was imported</source>
        <translation>%1 ; rien n&apos;a été importé</translation>
    </message>
    <message>
        <source>the card has no name, e-mail or phone</source>
        <translation>la carte n&apos;a ni nom, ni e-mail, ni téléphone</translation>
    </message>
    <message>
        <source>The data file has room for no more contacts: nothing was imported</source>
        <translation>Le fichier de données n&apos;a plus de place pour d&apos;autres contacts : rien n&apos;a été importé</translation>
    </message>
    <message>
        <source>Contacts are not exported over %1: it is the program&apos;s own file</source>
        <translation>Les contacts ne sont pas exportés par-dessus %1 : c&apos;est le fichier du programme lui-même</translation>
    </message>
    <message>
        <source>the data file ends in a partial record, which was left out</source>
        <translation>le fichier de données se termine par un enregistrement incomplet, qui a été laissé de côté</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Contacts added:			%1</source>
        <translation>Contacts ajoutés :			%1</translation>
    </message>
    <message>
        <source>Already present, not added:	%1</source>
        <translation>Déjà présents, non ajoutés :	%1</translation>
    </message>
    <message>
        <source>Changed to fit:			%1</source>
        <translation>Modifiés pour tenir :		%1</translation>
    </message>
    <message>
        <source>Skipped:			%1</source>
        <translation>Ignorés :			%1</translation>
    </message>
    <message>
        <source>The contacts were added, but their folder could not be flushed to disk: %1</source>
        <translation>Les contacts ont été ajoutés, mais leur dossier n&apos;a pas pu être écrit sur le disque : %1</translation>
    </message>
    <message>
        <source>Changed to fit:</source>
        <translation>Modifiés pour tenir :</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Ligne %1, %2 : %3</translation>
    </message>
    <message>
        <source>Skipped:</source>
        <translation>Ignorés :</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>Contacts exported:	%1</source>
        <translation>Contacts exportés :	%1</translation>
    </message>
    <message>
        <source>To: %1</source>
        <translation>Vers : %1</translation>
    </message>
    <message>
        <source>Not exported:</source>
        <translation>Non exportés :</translation>
    </message>
    <message>
        <source>Stopped: nothing was changed</source>
        <translation>Interrompu : rien n&apos;a été modifié</translation>
    </message>
    <message>
        <source>contact name</source>
        <translation>nom du contact</translation>
    </message>
    <message>
        <source>last name</source>
        <translation>nom</translation>
    </message>
    <message>
        <source>first name</source>
        <translation>prénom</translation>
    </message>
    <message>
        <source>home address</source>
        <translation>adresse personnelle</translation>
    </message>
    <message>
        <source>apt</source>
        <translation>appartement</translation>
    </message>
    <message>
        <source>home city</source>
        <translation>ville personnelle</translation>
    </message>
    <message>
        <source>home state</source>
        <translation>état personnel</translation>
    </message>
    <message>
        <source>home zip</source>
        <translation>code postal personnel</translation>
    </message>
    <message>
        <source>home country</source>
        <translation>pays personnel</translation>
    </message>
    <message>
        <source>home phone</source>
        <translation>téléphone personnel</translation>
    </message>
    <message>
        <source>home email</source>
        <translation>e-mail personnel</translation>
    </message>
    <message>
        <source>relation</source>
        <translation>relation</translation>
    </message>
    <message>
        <source>birthday</source>
        <translation>anniversaire</translation>
    </message>
    <message>
        <source>company</source>
        <translation>société</translation>
    </message>
    <message>
        <source>business address</source>
        <translation>adresse professionnelle</translation>
    </message>
    <message>
        <source>suite</source>
        <translation>bureau</translation>
    </message>
    <message>
        <source>business city</source>
        <translation>ville professionnelle</translation>
    </message>
    <message>
        <source>business state</source>
        <translation>état professionnel</translation>
    </message>
    <message>
        <source>business zip</source>
        <translation>code postal professionnel</translation>
    </message>
    <message>
        <source>business country</source>
        <translation>pays professionnel</translation>
    </message>
    <message>
        <source>business phone</source>
        <translation>téléphone professionnel</translation>
    </message>
    <message>
        <source>ext</source>
        <translation>poste</translation>
    </message>
    <message>
        <source>fax</source>
        <translation>fax</translation>
    </message>
    <message>
        <source>business email</source>
        <translation>e-mail professionnel</translation>
    </message>
    <message>
        <source>web site</source>
        <translation>site web</translation>
    </message>
    <message>
        <source>last date</source>
        <translation>dernier contact</translation>
    </message>
    <message>
        <source>the card has no END:VCARD line</source>
        <translation>la carte n&apos;a pas de ligne END:VCARD</translation>
    </message>
    <message>
        <source>line %1 is not a vCard property</source>
        <translation>la ligne %1 n&apos;est pas une propriété vCard</translation>
    </message>
    <message>
        <source>text outside a card</source>
        <translation>texte hors d&apos;une carte</translation>
    </message>
    <message>
        <source>the card has no VERSION line</source>
        <translation>la carte n&apos;a pas de ligne VERSION</translation>
    </message>
    <message>
        <source>vCard version %1 is not known</source>
        <translation>la version vCard %1 n&apos;est pas connue</translation>
    </message>
    <message>
        <source>line %1: character set %2 is not known</source>
        <translation>ligne %1 : le jeu de caractères %2 n&apos;est pas connu</translation>
    </message>
    <message>
        <source>notes: a line longer than a notes line is wrapped at %1 characters</source>
        <translation>notes : une ligne plus longue qu&apos;une ligne de notes coupée à %1 caractères</translation>
    </message>
    <message>
        <source>notes: %1 lines longer than a notes line are wrapped at %2 characters</source>
        <translation>notes : %1 lignes plus longues qu&apos;une ligne de notes coupées à %2 caractères</translation>
    </message>
    <message>
        <source>%1: %2 does not fit the field whole; it is kept beside the record</source>
        <translation>%1 : %2 ne tient pas entier dans le champ ; il est gardé à côté de la fiche</translation>
    </message>
    <message>
        <source>%1: %2 cut to %3 characters, %4; its whole text is kept</source>
        <translation>%1 : %2 coupé à %3 caractères, %4 ; son texte entier est gardé</translation>
    </message>
    <message>
        <source>%1: %2 stored as %3; its whole text is kept</source>
        <translation>%1 : %2 enregistré comme %3 ; son texte entier est gardé</translation>
    </message>
    <message>
        <source>%1: %2 is no date with a year, left empty; its text is kept</source>
        <translation>%1 : %2 n&apos;est pas une date avec une année, laissé vide ; son texte est gardé</translation>
    </message>
    <message>
        <source>category %1: no category has that name; it is kept beside the record</source>
        <translation>catégorie %1 : aucune catégorie ne porte ce nom ; elle est gardée à côté de la fiche</translation>
    </message>
    <message>
        <source>notes: characters outside Windows-1252 replaced; the whole text is kept</source>
        <translation>notes : caractères hors de Windows-1252 remplacés ; le texte entier est gardé</translation>
    </message>
    <message>
        <source>the row is longer than %1 bytes</source>
        <translation>la ligne dépasse %1 octets</translation>
    </message>
    <message>
        <source>The header row of %1 has more than %2 columns or %3 bytes: nothing was imported</source>
        <translation>La ligne d&apos;en-tête de %1 a plus de %2 colonnes ou %3 octets : rien n&apos;a été importé</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... et %1 de plus</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 bytes</source>
        <translation>la ligne %1 dépasse %2 octets</translation>
    </message>
    <message>
        <source>the card is longer than %1 bytes</source>
        <translation>la carte dépasse %1 octets</translation>
    </message>
</context>
<context>
    <name>intl</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>« %1 » n&apos;est pas une date valide</translation>
    </message>
</context>
<context>
    <name>links</name>
    <message>
        <source>&quot;%1&quot; is not a valid e-mail address</source>
        <translation>« %1 » n&apos;est pas une adresse e-mail valide</translation>
    </message>
    <message>
        <source>There is no e-mail address to send to</source>
        <translation>Il n&apos;y a pas d&apos;adresse e-mail à laquelle écrire</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: only http and https web sites are opened</source>
        <translation>« %1 » ne peut pas être ouvert : seuls les sites web http et https sont ouverts</translation>
    </message>
    <message>
        <source>There is no web site to open</source>
        <translation>Il n&apos;y a pas de site web à ouvrir</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid web site address</source>
        <translation>« %1 » n&apos;est pas une adresse de site web valide</translation>
    </message>
    <message>
        <source>The desktop has no program to open %1 links with, or it could not be started</source>
        <translation>Le bureau n&apos;a pas de programme pour ouvrir les liens %1, ou il n&apos;a pas pu être lancé</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Orvandy - All Categories</source>
        <translation>Orvandy - Toutes les catégories</translation>
    </message>
    <message>
        <source>Orvandy - %1</source>
        <translation>Orvandy - %1</translation>
    </message>
</context>
<context>
    <name>printer</name>
    <message>
        <source>The printer &quot;%1&quot; %2</source>
        <translation>L&apos;imprimante « %1 » %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>is already printing a job</source>
        <translation>imprime déjà une tâche</translation>
    </message>
    <message>
        <source>could not start the print job</source>
        <translation>n&apos;a pas pu commencer la tâche d&apos;impression</translation>
    </message>
    <message>
        <source>has no print job open</source>
        <translation>n&apos;a aucune tâche d&apos;impression ouverte</translation>
    </message>
    <message>
        <source>could not start a new page</source>
        <translation>n&apos;a pas pu commencer une nouvelle page</translation>
    </message>
    <message>
        <source>did not accept the print job</source>
        <translation>n&apos;a pas accepté la tâche d&apos;impression</translation>
    </message>
    <message>
        <source>the queue does not accept jobs</source>
        <translation>la file d&apos;attente n&apos;accepte pas de tâches</translation>
    </message>
    <message>
        <source>PDF file %1</source>
        <translation>fichier PDF %1</translation>
    </message>
    <message>
        <source>(no printer)</source>
        <translation>(aucune imprimante)</translation>
    </message>
    <message>
        <source>no printer is installed</source>
        <translation>aucune imprimante n&apos;est installée</translation>
    </message>
    <message>
        <source>the printer is not known to the print system</source>
        <translation>le système d&apos;impression ne connaît pas l&apos;imprimante</translation>
    </message>
    <message>
        <source>the printer cannot be used</source>
        <translation>l&apos;imprimante ne peut pas être utilisée</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>le fichier ne peut pas être écrit</translation>
    </message>
    <message>
        <source>the printer did not start the job</source>
        <translation>l&apos;imprimante n&apos;a pas commencé la tâche</translation>
    </message>
    <message>
        <source>the print system refused the job</source>
        <translation>le système d&apos;impression a refusé la tâche</translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>The printable area of the printer &quot;%1&quot; is too short for one line of the phone list; nothing was printed</source>
        <translation>La zone imprimable de l&apos;imprimante « %1 » est trop courte pour une ligne de la liste téléphonique ; rien n&apos;a été imprimé</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Contact Phone List - %1</source>
        <translation>Liste téléphonique des contacts - %1</translation>
    </message>
    <message>
        <source>Page - %1</source>
        <translation>Page - %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Société</translation>
    </message>
    <message>
        <source>Home Phone</source>
        <translation>Tél. personnel</translation>
    </message>
    <message>
        <source>Business Phone</source>
        <translation>Tél. professionnel</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Poste</translation>
    </message>
    <message>
        <source>%1 phone list is now printing!</source>
        <translation>La liste téléphonique %1 est en cours d&apos;impression !</translation>
    </message>
    <message>
        <source>Number of Contacts:    %1</source>
        <translation>Nombre de contacts :    %1</translation>
    </message>
    <message>
        <source>The printable area of the printer &quot;%1&quot; is too short for one line of the contact sheet; nothing was printed</source>
        <translation>La zone imprimable de l&apos;imprimante « %1 » est trop courte pour une ligne de la fiche du contact ; rien n&apos;a été imprimé</translation>
    </message>
    <message>
        <source>Personal Information:</source>
        <translation>Informations personnelles :</translation>
    </message>
    <message>
        <source>The printable area of the printer &quot;%1&quot; is too narrow for the columns of the contact sheet; nothing was printed</source>
        <translation>La zone imprimable de l&apos;imprimante « %1 » est trop étroite pour les colonnes de la fiche du contact ; rien n&apos;a été imprimé</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Prénom :</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Home Address:</source>
        <translation>Adresse personnelle :</translation>
    </message>
    <message>
        <source>Apartment:</source>
        <translation>Appartement :</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>Ville :</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>État :</translation>
    </message>
    <message>
        <source>Zip Code:</source>
        <translation>Code postal :</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Pays :</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Tél. :</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Mail :</translation>
    </message>
    <message>
        <source>Relation:</source>
        <translation>Relation :</translation>
    </message>
    <message>
        <source>Birthday:</source>
        <translation>Naissance :</translation>
    </message>
    <message>
        <source>Business Information:</source>
        <translation>Informations professionnelles :</translation>
    </message>
    <message>
        <source>Company Name:</source>
        <translation>Société :</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Suite:</source>
        <translation>Bur. :</translation>
    </message>
    <message>
        <source>Extension:</source>
        <translation>Poste :</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax :</translation>
    </message>
    <message>
        <source>Web-Site:</source>
        <translation>Site web :</translation>
    </message>
    <message>
        <source>Last Contact:</source>
        <translation>Dernier contact :</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notes :</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Catégories :</translation>
    </message>
    <message>
        <source>White Pages:</source>
        <translation>Pages blanches :</translation>
    </message>
    <message>
        <source>Yellow Pages:</source>
        <translation>Pages jaunes :</translation>
    </message>
    <message>
        <source>All Categories:</source>
        <translation>Toutes les catégories :</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Contact Information for %1 as of %2</source>
        <translation>Informations sur %1 au %2</translation>
    </message>
    <message>
        <source>Mobile Phone:</source>
        <translation>Tél. portable :</translation>
    </message>
    <message>
        <source>Phone (%1):</source>
        <translation>Tél. (%1) :</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>Mail :</translation>
    </message>
    <message>
        <source>E-mail (%1):</source>
        <translation>Mail (%1) :</translation>
    </message>
</context>
<context>
    <name>profile</name>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it could not be read earlier in this run</source>
        <translation>il n&apos;a pas pu être lu plus tôt pendant cette exécution</translation>
    </message>
    <message>
        <source>Cannot read the settings file %1 (%2); the program goes on with its default settings and leaves the file as it is</source>
        <translation>Impossible de lire le fichier de paramètres %1 (%2) ; le programme continue avec ses paramètres par défaut et laisse le fichier tel qu&apos;il est</translation>
    </message>
</context>
<context>
    <name>rtl</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier incorrect</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>Invalid drive</source>
        <translation>Lecteur incorrect</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lecture au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Saisie numérique incorrecte</translation>
    </message>
    <message>
        <source>Device write fault</source>
        <translation>Erreur d&apos;écriture du périphérique</translation>
    </message>
    <message>
        <source>Device read fault</source>
        <translation>Erreur de lecture du périphérique</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d&apos;E/S %1</translation>
    </message>
    <message>
        <source>Not a regular file but a directory</source>
        <translation>Pas un fichier ordinaire mais un dossier</translation>
    </message>
    <message>
        <source>Not a regular file but a named pipe (FIFO)</source>
        <translation>Pas un fichier ordinaire mais un tube nommé (FIFO)</translation>
    </message>
    <message>
        <source>Not a regular file but a socket</source>
        <translation>Pas un fichier ordinaire mais un socket</translation>
    </message>
    <message>
        <source>Not a regular file but a symbolic link</source>
        <translation>Pas un fichier ordinaire mais un lien symbolique</translation>
    </message>
    <message>
        <source>Not a regular file but a device</source>
        <translation>Pas un fichier ordinaire mais un périphérique</translation>
    </message>
    <message>
        <source>Not a regular file but not a file of data</source>
        <translation>Pas un fichier ordinaire ni un fichier de données</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossible de créer le fichier %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d&apos;ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>« %1 » n&apos;est pas un nombre entier valide</translation>
    </message>
</context>
<context>
    <name>store</name>
    <message>
        <source>%1 record</source>
        <translation>%1 enregistrement</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 enregistrements</translation>
    </message>
    <message>
        <source>The data file %1 holds more than 32,768 contacts in use, more than a backup can number; the previous backup is kept as it was</source>
        <translation>Le fichier de données %1 contient plus de 32 768 contacts utilisés, plus qu&apos;une sauvegarde ne peut en numéroter ; la sauvegarde précédente est gardée telle quelle</translation>
    </message>
    <message>
        <source>The backup is not restored: the data file %1 holds %2 past position 32,767, which this program cannot address, and restoring would lose them. The data file is kept as it was</source>
        <translation>La sauvegarde n&apos;est pas restaurée : le fichier de données %1 contient %2 au-delà de la position 32 767, que ce programme ne peut pas adresser, et la restauration les perdrait. Le fichier de données est gardé tel quel</translation>
    </message>
    <message>
        <source>The backup %1 holds %2, more than the 32,768 a data file can address; it is not restored and the data file is kept as it was</source>
        <translation>La sauvegarde %1 contient %2, plus que les 32 768 qu&apos;un fichier de données peut adresser ; elle n&apos;est pas restaurée et le fichier de données est gardé tel quel</translation>
    </message>
    <message>
        <source>Total Records Processed:	%1</source>
        <translation>Enregistrements traités :	%1</translation>
    </message>
    <message>
        <source>Total Records Purged: 		%1</source>
        <translation>Enregistrements purgés : 	%1</translation>
    </message>
    <message>
        <source>Total Records Backed Up: 	%1</source>
        <translation>Enregistrements sauvegardés : 	%1</translation>
    </message>
    <message>
        <source>Total Records Restored:		%1</source>
        <translation>Enregistrements restaurés :	%1</translation>
    </message>
    <message>
        <source>There is no backup file to restore!</source>
        <translation>Il n&apos;y a aucun fichier de sauvegarde à restaurer !</translation>
    </message>
    <message>
        <source>The contact &quot;%1&quot; cannot be brought back: its record in the data file has changed since it was deleted</source>
        <translation>Le contact « %1 » ne peut pas être rétabli : son enregistrement dans le fichier de données a changé depuis sa suppression</translation>
    </message>
    <message>
        <source>The older data file %1 holds more than 32,768 contacts, more than a data file can address; it is not converted, and both files are kept as they were</source>
        <translation>L&apos;ancien fichier de données %1 contient plus de 32 768 contacts, plus qu&apos;un fichier de données ne peut en adresser ; il n&apos;est pas converti, et les deux fichiers sont gardés tels quels</translation>
    </message>
    <message>
        <source>An older Orvandy data file was found. Converting it replaces the contact on file. Convert it now?</source>
        <translation>Un ancien fichier de données Orvandy a été trouvé. Le convertir remplace le contact enregistré. Le convertir maintenant ?</translation>
    </message>
    <message>
        <source>An older Orvandy data file was found. Converting it replaces the %1 contacts on file. Convert it now?</source>
        <translation>Un ancien fichier de données Orvandy a été trouvé. Le convertir remplace les %1 contacts enregistrés. Le convertir maintenant ?</translation>
    </message>
    <message>
        <source>The older data file was converted, but &quot;%1&quot; could not be deleted (%2). Delete it yourself; until then it is offered for conversion again.</source>
        <translation>L&apos;ancien fichier de données a été converti, mais « %1 » n&apos;a pas pu être supprimé (%2). Supprimez-le vous-même ; d&apos;ici là, sa conversion sera de nouveau proposée.</translation>
    </message>
    <message>
        <source>The contact file %1 is full: it already holds 32,768 records and %2 more past the last position this program can address. A purge would lose those, so it is refused; move some contacts out of the file with the program that wrote them</source>
        <translation>Le fichier de contacts %1 est plein : il contient déjà 32 768 enregistrements et %2 de plus au-delà de la dernière position que ce programme peut adresser. Une purge les perdrait, elle est donc refusée ; sortez quelques contacts du fichier avec le programme qui les a écrits</translation>
    </message>
    <message>
        <source>The contact file %1 is full: it already holds 32,768 records. Back it up and restore it to purge the deleted one, which makes room for as many new contacts</source>
        <translation>Le fichier de contacts %1 est plein : il contient déjà 32 768 enregistrements. Sauvegardez-le puis restaurez-le pour purger celui qui est supprimé, ce qui fait de la place pour autant de nouveaux contacts</translation>
    </message>
    <message>
        <source>The contact file %1 is full: it already holds 32,768 records. Back it up and restore it to purge the %2 deleted ones, which makes room for as many new contacts</source>
        <translation>Le fichier de contacts %1 est plein : il contient déjà 32 768 enregistrements. Sauvegardez-le puis restaurez-le pour purger les %2 supprimés, ce qui fait de la place pour autant de nouveaux contacts</translation>
    </message>
    <message>
        <source>The contact file %1 is full: it already holds 32,768 records and none of them is deleted, so a purge frees no room. Delete the contacts you no longer need, then back up and restore to purge them</source>
        <translation>Le fichier de contacts %1 est plein : il contient déjà 32 768 enregistrements et aucun n&apos;est supprimé, une purge ne libère donc aucune place. Supprimez les contacts dont vous n&apos;avez plus besoin, puis sauvegardez et restaurez pour les purger</translation>
    </message>
    <message>
        <source>one record</source>
        <translation>un enregistrement</translation>
    </message>
    <message>
        <source>The data file %1 holds %2 past position 32,767, the last one this program can address. They are not listed, and they are kept as they are: restoring a backup over this file is refused so that they are not lost. Move contacts out of the file with the program that wrote it.</source>
        <translation>Le fichier de données %1 contient %2 au-delà de la position 32 767, la dernière que ce programme peut adresser. Ils ne sont pas listés et sont gardés tels quels : la restauration d&apos;une sauvegarde sur ce fichier est refusée pour qu&apos;ils ne soient pas perdus. Sortez des contacts du fichier avec le programme qui l&apos;a écrit.</translation>
    </message>
    <message>
        <source>%1 is already in Orvandy. Save this contact too?</source>
        <translation>%1 est déjà dans Orvandy. Enregistrer aussi ce contact ?</translation>
    </message>
    <message>
        <source>%1 is already in Orvandy (%2). Save this contact too?</source>
        <translation>%1 est déjà dans Orvandy (%2). Enregistrer aussi ce contact ?</translation>
    </message>
    <message>
        <source>cannot use the journal mode %1</source>
        <translation>impossible d&apos;utiliser le mode de journal %1</translation>
    </message>
    <message>
        <source>a contact row went missing</source>
        <translation>une ligne de contact a disparu</translation>
    </message>
    <message>
        <source>The data kept beside 1 contact in %1 no longer matches a record of the data file. It is kept aside, attached to no contact</source>
        <translation>Les données conservées à côté d’un contact dans %1 ne correspondent plus à aucun enregistrement du fichier de données. Elles sont mises de côté, rattachées à aucun contact</translation>
    </message>
    <message>
        <source>The data kept beside %1 contacts in %2 no longer matches a record of the data file. It is kept aside, attached to no contact</source>
        <translation>Les données conservées à côté de %1 contacts dans %2 ne correspondent plus à aucun enregistrement du fichier de données. Elles sont mises de côté, rattachées à aucun contact</translation>
    </message>
    <message>
        <source>The contact store %1 %2. Orvandy goes on without the data kept beside the contacts and leaves that file as it is</source>
        <translation>Le carnet de contacts %1 %2. Orvandy continue sans les données conservées à côté des contacts et laisse ce fichier tel quel</translation>
    </message>
    <message>
        <source>is a folder, not a file</source>
        <translation>est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>is a named pipe, not a file</source>
        <translation>est un tube nommé, pas un fichier</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>may not be written</source>
        <translation>ne peut pas être écrit</translation>
    </message>
    <message>
        <source>is a database of another program</source>
        <translation>est une base de données d’un autre programme</translation>
    </message>
    <message>
        <source>was written by a newer release of Orvandy</source>
        <translation>a été écrit par une version plus récente d’Orvandy</translation>
    </message>
    <message>
        <source>is damaged or is not a database</source>
        <translation>est endommagé ou n’est pas une base de données</translation>
    </message>
    <message>
        <source>is locked by another program</source>
        <translation>est verrouillé par un autre programme</translation>
    </message>
    <message>
        <source>cannot be written: the disk is full</source>
        <translation>ne peut pas être écrit : le disque est plein</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>ne peut pas être ouvert : %1</translation>
    </message>
    <message>
        <source>home</source>
        <translation>domicile</translation>
    </message>
    <message>
        <source>work</source>
        <translation>travail</translation>
    </message>
    <message>
        <source>mobile</source>
        <translation>portable</translation>
    </message>
    <message>
        <source>voice</source>
        <translation>voix</translation>
    </message>
    <message>
        <source>fax</source>
        <translation>fax</translation>
    </message>
    <message>
        <source>pager</source>
        <translation>pager</translation>
    </message>
    <message>
        <source>text messages</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>video</source>
        <translation>vidéo</translation>
    </message>
    <message>
        <source>internet</source>
        <translation>internet</translation>
    </message>
    <message>
        <source>preferred</source>
        <translation>préféré</translation>
    </message>
</context>
<context>
    <name>sync</name>
    <message>
        <source>The server %1 sent an answer that cannot be read: %2.</source>
        <translation>Le serveur %1 a envoyé une réponse illisible : %2.</translation>
    </message>
    <message>
        <source>The server %1 redirects from HTTPS to plain HTTP: refused.</source>
        <translation>Le serveur %1 redirige de HTTPS vers HTTP non chiffré : refusé.</translation>
    </message>
    <message>
        <source>The server %1 redirects to another server, %2: refused.</source>
        <translation>Le serveur %1 redirige vers un autre serveur, %2 : refusé.</translation>
    </message>
    <message>
        <source>The server %1 redirects more than %2 times.</source>
        <translation>Le serveur %1 redirige plus de %2 fois.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted (%2). Its SHA-256 fingerprint is %3.</source>
        <translation>Le certificat de %1 n’est pas digne de confiance (%2). Son empreinte SHA-256 est %3.</translation>
    </message>
    <message>
        <source>The server %1 announced an answer of %2 bytes, more than the %3 allowed.</source>
        <translation>Le serveur %1 a annoncé une réponse de %2 octets, plus que les %3 permis.</translation>
    </message>
    <message>
        <source>The server %1 sent an answer larger than the %2 bytes allowed.</source>
        <translation>Le serveur %1 a envoyé une réponse plus grande que les %2 octets permis.</translation>
    </message>
    <message>
        <source>The server %1 did not answer within %2 seconds.</source>
        <translation>Le serveur %1 n’a pas répondu en %2 secondes.</translation>
    </message>
    <message>
        <source>The server %1 asks for a user name and a password.</source>
        <translation>Le serveur %1 demande un nom d’utilisateur et un mot de passe.</translation>
    </message>
    <message>
        <source>The server %1 refused the user name or the password.</source>
        <translation>Le serveur %1 a refusé le nom d’utilisateur ou le mot de passe.</translation>
    </message>
    <message>
        <source>Cannot reach the server %1: %2</source>
        <translation>Impossible de joindre le serveur %1 : %2</translation>
    </message>
    <message>
        <source>The card changed on the server %1 meanwhile.</source>
        <translation>La carte a été modifiée entre-temps sur le serveur %1.</translation>
    </message>
    <message>
        <source>The server %1 has nothing at %2.</source>
        <translation>Le serveur %1 n’a rien à l’adresse %2.</translation>
    </message>
    <message>
        <source>The server %1 answered %2 to %3 %4.</source>
        <translation>Le serveur %1 a répondu %2 à %3 %4.</translation>
    </message>
    <message>
        <source>The server %1 answered %2 to %3 %4 where a multistatus was due.</source>
        <translation>Le serveur %1 a répondu %2 à %3 %4 au lieu d’un multistatus.</translation>
    </message>
    <message>
        <source>The server %1 named a card on another server, %2: skipped.</source>
        <translation>Le serveur %1 a nommé une carte sur un autre serveur, %2 : ignorée.</translation>
    </message>
    <message>
        <source>The server %1 named %2, which is not a card of the address book %3: skipped.</source>
        <translation>Le serveur %1 a nommé %2, qui n’est pas une carte du carnet d’adresses %3 : ignoré.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a server&apos;s address.</source>
        <translation>« %1 » n’est pas l’adresse d’un serveur.</translation>
    </message>
    <message>
        <source>The server %1 does not say where the user&apos;s address books are.</source>
        <translation>Le serveur %1 n’indique pas où se trouvent les carnets d’adresses de l’utilisateur.</translation>
    </message>
    <message>
        <source>The server %1 names the user on another server, %2: refused.</source>
        <translation>Le serveur %1 situe l’utilisateur sur un autre serveur, %2 : refusé.</translation>
    </message>
    <message>
        <source>The server %1 names no address book home for the user.</source>
        <translation>Le serveur %1 n’indique aucun emplacement des carnets d’adresses de l’utilisateur.</translation>
    </message>
    <message>
        <source>The server %1 puts the address books on another server, %2: refused.</source>
        <translation>Le serveur %1 place les carnets d’adresses sur un autre serveur, %2 : refusé.</translation>
    </message>
    <message>
        <source>The server %1 has no address book for the user.</source>
        <translation>Le serveur %1 n’a aucun carnet d’adresses pour l’utilisateur.</translation>
    </message>
    <message>
        <source>The server %1 gave no ETag for %2: skipped.</source>
        <translation>Le serveur %1 n’a donné aucun ETag pour %2 : ignoré.</translation>
    </message>
    <message>
        <source>The server %1 sent no sync token.</source>
        <translation>Le serveur %1 n’a envoyé aucun jeton de synchronisation.</translation>
    </message>
    <message>
        <source>The server %1 cut its listing into too many parts.</source>
        <translation>Le serveur %1 a découpé sa liste en trop de parties.</translation>
    </message>
    <message>
        <source>The server %1 sent %2, which was not asked for: skipped.</source>
        <translation>Le serveur %1 a envoyé %2, qui n’était pas demandé : ignoré.</translation>
    </message>
    <message>
        <source>The server %1 sent no card or no ETag for %2: skipped.</source>
        <translation>Le serveur %1 n’a envoyé aucune carte ou aucun ETag pour %2 : ignoré.</translation>
    </message>
    <message>
        <source>The server %1 answered %2 to PUT %3.</source>
        <translation>Le serveur %1 a répondu %2 à PUT %3.</translation>
    </message>
    <message>
        <source>The server %1 answered %2 to DELETE %3.</source>
        <translation>Le serveur %1 a répondu %2 à DELETE %3.</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store did not answer: %1</source>
        <translation>Le trousseau de secrets du bureau n’a pas répondu : %1</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store holds no password for %1.</source>
        <translation>Le trousseau de secrets du bureau ne contient aucun mot de passe pour %1.</translation>
    </message>
    <message>
        <source>The password file %1 is a symbolic link, not a regular file: refused.</source>
        <translation>Le fichier de mot de passe %1 est un lien symbolique, pas un fichier ordinaire : refusé.</translation>
    </message>
    <message>
        <source>Cannot open the password file %1: %2</source>
        <translation>Impossible d’ouvrir le fichier de mot de passe %1 : %2</translation>
    </message>
    <message>
        <source>The password file %1 is not a regular file: refused.</source>
        <translation>Le fichier de mot de passe %1 n’est pas un fichier ordinaire : refusé.</translation>
    </message>
    <message>
        <source>The password file %1 belongs to another user (%2): refused.</source>
        <translation>Le fichier de mot de passe %1 appartient à un autre utilisateur (%2) : refusé.</translation>
    </message>
    <message>
        <source>The password file %1 may be read or written by others (mode %2); only its owner may (chmod 600): refused.</source>
        <translation>Le fichier de mot de passe %1 peut être lu ou écrit par d’autres (mode %2) ; seul son propriétaire le peut (chmod 600) : refusé.</translation>
    </message>
    <message>
        <source>Cannot read the password file %1: %2</source>
        <translation>Impossible de lire le fichier de mot de passe %1 : %2</translation>
    </message>
    <message>
        <source>The password file %1 is longer than a password.</source>
        <translation>Le fichier de mot de passe %1 est plus long qu’un mot de passe.</translation>
    </message>
    <message>
        <source>The password file %1 is empty.</source>
        <translation>Le fichier de mot de passe %1 est vide.</translation>
    </message>
    <message>
        <source>The password file %1 holds more than one line.</source>
        <translation>Le fichier de mot de passe %1 contient plus d’une ligne.</translation>
    </message>
    <message>
        <source>the answer ends before its multistatus does</source>
        <translation>la réponse se termine avant son multistatus</translation>
    </message>
    <message>
        <source>the answer declares a DTD</source>
        <translation>la réponse déclare une DTD</translation>
    </message>
    <message>
        <source>malformed XML (%1, line %2)</source>
        <translation>XML mal formé (%1, ligne %2)</translation>
    </message>
    <message>
        <source>the answer nests its elements deeper than %1</source>
        <translation>la réponse imbrique ses éléments sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>the answer is not a multistatus but &lt;%1&gt;</source>
        <translation>la réponse n’est pas un multistatus mais &lt;%1&gt;</translation>
    </message>
    <message>
        <source>A new card for the server %1 has no UID to name it by.</source>
        <translation>Une nouvelle carte pour le serveur %1 n’a pas d’UID pour la nommer.</translation>
    </message>
    <message>
        <source>%1 (Orvandy&apos;s copy)</source>
        <translation>%1 (copie d&apos;Orvandy)</translation>
    </message>
    <message>
        <source>the server&apos;s card has no name, e-mail or phone that a contact could be made of; skipped until it changes</source>
        <translation>la carte du serveur n&apos;a ni nom, ni e-mail, ni téléphone dont faire un contact ; ignorée jusqu&apos;à ce qu&apos;elle change</translation>
    </message>
    <message>
        <source>Sent to the server:	%1</source>
        <translation>Envoyés au serveur :	%1</translation>
    </message>
    <message>
        <source>Received:		%1</source>
        <translation>Reçus :			%1</translation>
    </message>
    <message>
        <source>Merged:			%1</source>
        <translation>Fusionnés :		%1</translation>
    </message>
    <message>
        <source>Deleted:		%1</source>
        <translation>Supprimés :		%1</translation>
    </message>
    <message>
        <source>Conflicts:		%1</source>
        <translation>Conflits :		%1</translation>
    </message>
    <message>
        <source>Failed:			%1</source>
        <translation>Échecs :		%1</translation>
    </message>
    <message>
        <source>Changed on both sides; the server&apos;s version kept, Orvandy&apos;s added as:</source>
        <translation>Modifiés des deux côtés ; la version du serveur est gardée, celle d&apos;Orvandy ajoutée sous le nom :</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Échecs :</translation>
    </message>
    <message>
        <source>%1: the card kept changing on the server; left for the next sync</source>
        <translation>%1 : la carte ne cessait de changer sur le serveur ; laissée à la prochaine synchronisation</translation>
    </message>
    <message>
        <source>The account has no address book on its server.</source>
        <translation>Le compte n&apos;a aucun carnet d&apos;adresses sur son serveur.</translation>
    </message>
    <message>
        <source>The account has several address books (%1): give the one to sync as the server.</source>
        <translation>Le compte a plusieurs carnets d&apos;adresses (%1) : indiquez comme serveur celui à synchroniser.</translation>
    </message>
    <message>
        <source>the card at %1 has the UID of another card; skipped</source>
        <translation>la carte à %1 a l&apos;UID d&apos;une autre carte ; ignorée</translation>
    </message>
    <message>
        <source>the server&apos;s card does not read as one vCard; skipped until it changes</source>
        <translation>la fiche du serveur ne se lit pas comme une seule vCard ; ignorée jusqu’à ce qu’elle change</translation>
    </message>
</context>
<context>
    <name>widgets</name>
    <message>
        <source>Choose date</source>
        <translation>Choisir la date</translation>
    </message>
    <message>
        <source>Invalid input value.  Use escape key to abandon changes</source>
        <translation>Valeur saisie incorrecte.  Utilisez la touche Échap pour abandonner les modifications</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>F10 or Alt: to the menu bar and back; Alt and a menu&apos;s first letter: open that menu; Left and Right: the next menu</source>
        <translation>F10 ou Alt : vers la barre de menus et retour ; Alt et la première lettre d&apos;un menu : ouvrir ce menu ; Gauche et Droite : le menu suivant</translation>
    </message>
    <message>
        <source>Customize Speedbar</source>
        <translation>Personnaliser la barre d&apos;outils</translation>
    </message>
    <message>
        <source>&amp;Categories:</source>
        <translation>&amp;Catégories :</translation>
    </message>
    <message>
        <source>&amp;Available buttons:</source>
        <translation>Boutons &amp;disponibles :</translation>
    </message>
    <message>
        <source>Insert: put the button on the tool bar; Delete: take it off</source>
        <translation>Inser : mettre le bouton sur la barre d&apos;outils ; Suppr : l&apos;enlever</translation>
    </message>
    <message>
        <source>To add command buttons, drag and drop buttons onto the SpeedBar. To remove command buttons, drag them off of the SpeedBar.</source>
        <translation>Pour ajouter des boutons de commande, faites-les glisser sur la barre d&apos;outils. Pour en retirer, faites-les glisser hors de la barre d&apos;outils.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
