// Stands in for the government space's page library, which the shell looks for by its name below its modules before it
// offers the tab-bar entry that opens the page. It makes no page: the tests that install it look only at the entry.
